// The batch's line reader on a pipe whose bytes arrive in pieces of our
// choosing: each piece is written just before the reader would wait, so a
// line may be cut anywhere, a line end may arrive alone, and a line may be
// longer than the reader's buffer.
#include "LineReader.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace stvor::cli {
using namespace std::string_literals;
namespace {

std::vector<std::string> ReadInPieces(const std::vector<std::string>& pieces) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    std::FILE* in = fdopen(fds[0], "r");
    std::size_t next = 0;
    int waits = 0;
    LineReader reader(in, [&] {
        ++waits;
        if (next < pieces.size()) {
            const std::string& piece = pieces[next++];
            EXPECT_EQ(write(fds[1], piece.data(), piece.size()),
                      static_cast<ssize_t>(piece.size()));
        }
        if (next == pieces.size() && fds[1] >= 0) {
            close(fds[1]);
            fds[1] = -1;
        }
    });
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    EXPECT_FALSE(reader.Failed());
    std::fclose(in);
    return lines;
}

TEST(LineReader, LinesCutAnywhereComeOutWhole) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(ReadInPieces({"ab", "\n", "cd\nef", "\n\ngh"}), (Lines{"ab", "cd", "ef", "", "gh"}));
    EXPECT_EQ(ReadInPieces({"30\t3", "\t100\r", "\n40\t3\t100\n"}),
              (Lines{"30\t3\t100", "40\t3\t100"}));
    EXPECT_EQ(ReadInPieces({"\n", "\n", "x"}), (Lines{"", "", "x"}));
    EXPECT_EQ(ReadInPieces({"a\0b"s, "\n"}), (Lines{"a\0b"s}));
    EXPECT_EQ(ReadInPieces({}), Lines{});
}

TEST(LineReader, ALineLongerThanTheBuffer) {
    const std::string longLine(3000000, '7');
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < longLine.size(); at += 20000)
        pieces.push_back(longLine.substr(at, 20000));
    pieces.push_back("\nafter\n");
    const auto lines = ReadInPieces(pieces);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0] == longLine) << lines[0].size() << " bytes";
    EXPECT_EQ(lines[1], "after");
}

} // namespace
} // namespace stvor::cli
