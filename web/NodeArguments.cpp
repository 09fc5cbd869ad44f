// stvor-cli under Node: its operands as the bytes the shell passed, which
// Node's own list of arguments cannot give (it decodes them as UTF-8 and
// puts U+FFFD for every byte that is none). On Linux the process's command
// line holds them as they are; elsewhere the decoded ones stand.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
    const skip = 2 + process.execArgv.length;
    if (parts.length !== process.argv.length + process.execArgv.length) return 0;
    const operands = parts.slice(skip);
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
// clang-format on

// The command line's own main, renamed for this build (see CMakeLists.txt).
int stvor_cli_main(int argc, char** argv);

int main(int argc, char** argv) {
    int size = 0;
    const std::unique_ptr<char, decltype(&std::free)> raw(stvor_node_raw_arguments(&size),
                                                          &std::free);
    if (!raw || argc < 1) return stvor_cli_main(argc, argv);
    std::vector<char*> arguments{argv[0]};
    for (int at = 0; at < size; at += static_cast<int>(std::strlen(raw.get() + at)) + 1) {
        arguments.push_back(raw.get() + at);
    }
    arguments.push_back(nullptr);
    return stvor_cli_main(static_cast<int>(arguments.size()) - 1, arguments.data());
}
