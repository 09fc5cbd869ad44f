// What the process is given under Node. Whether its input is a terminal is
// Node's to say: the C library's own stdin is always a terminal to it.
// The arguments: the bytes the shell passed, which Node's own list
// cannot give (it decodes them as UTF-8 and puts U+FFFD for every byte that
// is none). On Linux the process's command line holds them as they are:
// the operands are its last entries, however many of Node's own options
// ("--", "--stack-size=...") stand before the script's name. Elsewhere the
// decoded ones stand.
#include "Platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// The arguments after the script's name, each ended by a zero byte, or null
// where the raw command line cannot be had or does not match Node's list.
// clang-format off
EM_JS(char*, stvor_node_raw_arguments, (int* size), {
    let raw;
    try {
        raw = require("fs").readFileSync("/proc/self/cmdline");
    } catch (e) {
        return 0;
    }
    const parts = [];
    let start = 0;
    for (let i = 0; i < raw.length; ++i) {
        if (raw[i] === 0) {
            parts.push(raw.subarray(start, i));
            start = i + 1;
        }
    }
    const count = process.argv.length - 2;
    if (count < 0 || parts.length < count + 2) return 0;
    const operands = parts.slice(parts.length - count);
    /* Each raw argument must read as Node's decoded one, or the two lists
       are not the same arguments. */
    const decoder = new TextDecoder();
    for (let i = 0; i < count; ++i) {
        if (decoder.decode(operands[i]) !== process.argv[2 + i]) return 0;
    }
    const total = operands.reduce((sum, part) => sum + part.length + 1, 0);
    const bytes = _malloc(total + 1);
    let at = bytes;
    for (const part of operands) {
        HEAPU8.set(part, at);
        at += part.length;
        HEAPU8[at++] = 0;
    }
    HEAP32[size >> 2] = total;
    return bytes;
});

EM_JS(int, stvor_node_is_terminal, (int fd), {
    try {
        return require("tty").isatty(fd) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace stvor::cli {

bool IsTerminal(std::FILE* in) {
    return stvor_node_is_terminal(fileno(in)) == 1;
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    int size = 0;
    const std::unique_ptr<char, decltype(&std::free)> raw(stvor_node_raw_arguments(&size),
                                                          &std::free);
    if (!raw || argc < 1) return args;
    args.resize(1);
    for (int at = 0; at < size; at += static_cast<int>(std::strlen(raw.get() + at)) + 1)
        args.emplace_back(raw.get() + at);
    return args;
}

} // namespace stvor::cli
