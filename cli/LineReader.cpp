/*
 * Cuts a stream into lines held in one buffer that grows when needed. Next looks for a newline in
 * the unread bytes and calls Fill for more until one turns up or the input ends. A line is a view
 * into the buffer, whose bytes the next Fill may move or reallocate. A read error ends the input
 * as its real end does, and its errno is kept for the caller to ask about.
 */
#include "LineReader.h"

#include "Platform.h"
#include <cerrno>
#include <cstring>

namespace stvor::cli {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

} // namespace

LineReader::LineReader(std::FILE* in, std::function<void()> beforeWaiting)
    : in_(in), beforeWaiting_(std::move(beforeWaiting)), buffer_(kBlock) {}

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
    errno = 0;
    const long got = ReadSome(in_, buffer_.data() + end_, buffer_.size() - end_);
    if (got <= 0) {
        atEnd_ = true;
        // Never stored as 0, since Failed tells an error from the end by this value.
        if (got < 0) error_ = errno != 0 ? errno : EIO;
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
        // Fill has moved the unread bytes to the front, so the earlier offset no longer holds.
        searched = begin_ + unread; // the bytes before were searched already
    }
    if (begin_ == end_) return false;
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return true;
}

} // namespace stvor::cli
