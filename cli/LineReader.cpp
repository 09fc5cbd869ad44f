#include "LineReader.h"

#include <cerrno>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace stvor::cli {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// One read of the descriptor: what is there (a terminal's line as soon as it
// is typed, a pipe's bytes as they come), at least one byte unless at the end.
long ReadSome(int fd, char* into, std::size_t size) {
    for (;;) {
#ifdef _WIN32
        const long got = _read(fd, into, static_cast<unsigned>(size));
#else
        const long got = ::read(fd, into, size);
#endif
        if (got >= 0 || errno != EINTR) return got;
    }
}

} // namespace

LineReader::LineReader(std::FILE* in, std::function<void()> beforeWaiting)
    : fd_(fileno(in)), beforeWaiting_(std::move(beforeWaiting)), buffer_(kBlock) {}

bool LineReader::Fill() {
    if (atEnd_) return false;
    // Keep the unread part at the front, and room for a block behind it: a
    // line longer than the buffer makes it grow.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() - end_ < kBlock / 2) buffer_.resize(buffer_.size() * 2);
    if (beforeWaiting_) beforeWaiting_();
    const long got = ReadSome(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got <= 0) {
        atEnd_ = true;
        failed_ = got < 0;
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    return true;
}

bool LineReader::Next(std::string_view& line) {
    std::size_t searched = begin_;
    for (;;) {
        const char* start = buffer_.data() + searched;
        const void* newline = std::memchr(start, '\n', end_ - searched);
        if (newline) {
            const std::size_t at =
                static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.data());
            line = std::string_view(buffer_.data() + begin_, at - begin_);
            begin_ = at + 1;
            return true;
        }
        const std::size_t unread = end_ - begin_;
        if (!Fill()) break;
        searched = begin_ + unread; // the bytes before were searched already
    }
    if (begin_ == end_) return false;
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return true;
}

} // namespace stvor::cli
