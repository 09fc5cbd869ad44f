// What stvor-cli needs of the system, which Windows and Node give
// differently: PlatformPosix.cpp or PlatformWindows.cpp, and the arguments
// and the terminal from ProcessPosix.cpp or ProcessNode.cpp
// (cli/CMakeLists.txt chooses).
// Every other file is portable standard C++.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace stvor::cli {

// The arguments in UTF-8, the encoding of every text stvor-cli reads and
// writes, the program's name first. Elsewhere `argv` as it is; on Windows,
// whose narrow `argv` is in the ANSI code page (where a middle dot or U+066B
// is lost), the wide command line converted once. There the console is also
// set to show UTF-8 output for as long as the program runs.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes `out` write bytes as they are: on Windows a text stream would turn
// each CSV record's CR LF into CR CR LF. Nothing to do elsewhere.
void WriteBytesAsTheyAre(std::FILE* out);

// One read of the descriptor of `in`: what is there (a terminal's line as
// soon as it is typed, a pipe's bytes as they come), at least one byte unless
// at the end; 0 at the end, -1 with errno on an error.
long ReadSome(std::FILE* in, char* into, std::size_t size);

// Whether `in` is a terminal, whose read hands over a line without its end
// only when the user ends the input after typing part of a line.
bool IsTerminal(std::FILE* in);

} // namespace stvor::cli
