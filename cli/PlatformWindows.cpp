// The platform of stvor-cli on Windows.
#include "Platform.h"

#include <cerrno>

#include <windows.h>
// After windows.h, which it builds on.
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace stvor::cli {

namespace {

UINT consoleOutputCodePage = 0;

void RestoreConsoleOutputCodePage() {
    if (consoleOutputCodePage != 0) SetConsoleOutputCP(consoleOutputCodePage);
}

std::string ToUtf8(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back(); // the terminating zero
    return text;
}

} // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    // The console shows what is written to it in its output code page; the
    // results are UTF-8. Its earlier page comes back at the end, since the
    // console outlives the program.
    consoleOutputCodePage = GetConsoleOutputCP();
    if (consoleOutputCodePage != 0 && consoleOutputCodePage != CP_UTF8 &&
        SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(RestoreConsoleOutputCodePage);
    } else {
        consoleOutputCodePage = 0;
    }
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        args.push_back(ToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

void WriteBytesAsTheyAre(std::FILE* out) {
    std::fflush(out);
    _setmode(_fileno(out), _O_BINARY);
}

long ReadSome(std::FILE* in, char* into, std::size_t size) {
    // A console or pipe read is in bytes, as elsewhere, once in binary mode.
    const int fd = _fileno(in);
    _setmode(fd, _O_BINARY);
    for (;;) {
        const long got = _read(fd, into, static_cast<unsigned>(size));
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool IsTerminal(std::FILE* in) {
    // A console's read ends at Enter; its end of input is Ctrl-Z, read as a
    // line of its own, so no partial line needs to end the input.
    (void)in;
    return false;
}

} // namespace stvor::cli
