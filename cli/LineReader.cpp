#include "LineReader.h"

#include "Platform.h"
#include <cerrno>
#include <cstring>

namespace stvor::cli {

namespace {

// Large enough that a batch from a file comes in pieces worth sharing out
// (Batch.cpp); a terminal's read gives a line at a time whatever the size.
constexpr std::size_t kBlock = 1024 * 1024;

bool StartsWith(const char* bytes, std::size_t size, std::string_view prefix) {
    return size >= prefix.size() && std::memcmp(bytes, prefix.data(), prefix.size()) == 0;
}

} // namespace

LineReader::LineReader(std::FILE* in, std::function<void()> beforeWaiting, InputEncoding encoding)
    : in_(in), beforeWaiting_(std::move(beforeWaiting)), encoding_(encoding), transcoder_(encoding),
      terminal_(IsTerminal(in)), buffer_(kBlock) {}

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
    char* into = buffer_.data() + end_;
    std::size_t room = buffer_.size() - end_;
    if (transcoding_) {
        raw_.resize(kBlock / 4); // UTF-8 takes at most three bytes for two read
        into = raw_.data();
        room = raw_.size();
    }
    const long got = ReadSome(in_, into, room);
    if (got <= 0) {
        atEnd_ = true;
        if (got < 0) error_ = errno != 0 ? errno : EIO;
        if (transcoding_) {
            converted_.clear();
            transcoder_.Finish(converted_);
            if (converted_.empty()) return false;
            buffer_.resize(end_ + converted_.size() + kBlock);
            std::memcpy(buffer_.data() + end_, converted_.data(), converted_.size());
            end_ += converted_.size();
            return true;
        }
        return false;
    }
    // A terminal hands over a line without its end only at the end of the
    // input (Ctrl-D after a partial line): waiting for another would make
    // the user press it twice.
    if (terminal_ && into[got - 1] != '\n') atEnd_ = true;
    if (transcoding_) {
        converted_.clear();
        transcoder_.Append(std::string_view(into, static_cast<std::size_t>(got)), converted_);
        if (buffer_.size() - end_ < converted_.size())
            buffer_.resize(end_ + converted_.size() + kBlock);
        std::memcpy(buffer_.data() + end_, converted_.data(), converted_.size());
        end_ += converted_.size();
    } else {
        end_ += static_cast<std::size_t>(got);
    }
    return true;
}

void LineReader::TakeByteOrderMark() {
    started_ = true;
    static constexpr std::string_view kUtf8 = "\xEF\xBB\xBF";
    static constexpr std::string_view kUtf16Le = "\xFF\xFE";
    static constexpr std::string_view kUtf16Be = "\xFE\xFF";
    // Read until the bytes are a mark or can no longer begin one; a user
    // typing "1" and Enter is answered at once.
    for (;;) {
        const std::string_view start(buffer_.data() + begin_, end_ - begin_);
        const std::string_view marks[] = {kUtf8, kUtf16Le, kUtf16Be};
        bool mayBegin = false;
        for (std::string_view mark : marks) {
            if (start.size() < mark.size() && mark.starts_with(start)) mayBegin = true;
        }
        if (!mayBegin || !Fill()) break;
    }
    const char* start = buffer_.data() + begin_;
    const std::size_t size = end_ - begin_;
    std::size_t markSize = 0;
    if (StartsWith(start, size, kUtf8)) {
        encoding_ = InputEncoding::Utf8;
        markSize = kUtf8.size();
    } else if (StartsWith(start, size, kUtf16Le)) {
        encoding_ = InputEncoding::Utf16Le;
        markSize = kUtf16Le.size();
    } else if (StartsWith(start, size, kUtf16Be)) {
        encoding_ = InputEncoding::Utf16Be;
        markSize = kUtf16Be.size();
    }
    byteOrderMark_ = markSize > 0;
    begin_ += markSize;
    if (encoding_ == InputEncoding::Utf8) return;
    // What was read so far, read again through the conversion.
    transcoder_ = Transcoder(encoding_);
    transcoding_ = true;
    converted_.clear();
    transcoder_.Append(std::string_view(buffer_.data() + begin_, end_ - begin_), converted_);
    if (buffer_.size() < converted_.size() + kBlock) buffer_.resize(converted_.size() + kBlock);
    std::memcpy(buffer_.data(), converted_.data(), converted_.size());
    begin_ = 0;
    end_ = converted_.size();
}

std::size_t LineReader::FindLineEnd(std::size_t from) const {
    const char* start = buffer_.data() + from;
    if (lineEnds_ == LineEnds::LfOnly) {
        const void* newline = std::memchr(start, '\n', end_ - from);
        return newline
                   ? static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.data())
                   : end_;
    }
    for (std::size_t at = from; at < end_; ++at) {
        if (buffer_[at] == '\n' || buffer_[at] == '\r') return at;
    }
    return end_;
}

std::string_view LineReader::TakeReadLines() {
    if (lineEnds_ != LineEnds::LfOnly || begin_ == end_) return {};
    const char* start = buffer_.data() + begin_;
    std::size_t size = end_ - begin_;
    while (size > 0 && start[size - 1] != '\n')
        --size;
    begin_ += size;
    return {start, size};
}

bool LineReader::Next(std::string_view& line) {
    if (!started_) TakeByteOrderMark();
    std::size_t searched = begin_;
    for (;;) {
        const std::size_t at = FindLineEnd(searched);
        if (at < end_ && buffer_[at] == '\n') {
            lineEnd_ = "\n";
            std::size_t lineEnd = at;
            if (lineEnd > begin_ && buffer_[lineEnd - 1] == '\r') {
                lineEnd_ = "\r\n";
                --lineEnd;
            }
            if (lineEnds_ == LineEnds::Undecided) lineEnds_ = LineEnds::LfOnly;
            line = std::string_view(buffer_.data() + begin_, lineEnd - begin_);
            begin_ = at + 1;
            return true;
        }
        if (at + 1 < end_ || (at + 1 == end_ && atEnd_)) { // a CR with what follows it known
            // CR CR LF is a line with a stray CR (a CR LF file converted
            // again), not two line ends.
            if (lineEnds_ == LineEnds::Undecided && at + 1 < end_ && buffer_[at + 1] == '\r') {
                searched = at + 1;
                continue;
            }
            if (at + 1 < end_ && buffer_[at + 1] == '\n') {
                lineEnd_ = "\r\n";
                if (lineEnds_ == LineEnds::Undecided) lineEnds_ = LineEnds::LfOnly;
                line = std::string_view(buffer_.data() + begin_, at - begin_);
                begin_ = at + 2;
                return true;
            }
            lineEnd_ = "\r";
            lineEnds_ = LineEnds::CrToo;
            line = std::string_view(buffer_.data() + begin_, at - begin_);
            begin_ = at + 1;
            return true;
        }
        // No line end yet, or a CR at the very end of what has come.
        const bool crLast = at < end_;
        const std::size_t unread = (crLast ? at : end_) - begin_;
        const bool more = Fill();
        searched = begin_ + unread; // the bytes before were searched already
        // A CR that was the input's last byte ends its line all the same.
        if (!more && !crLast) break;
    }
    if (begin_ == end_) return false;
    lineEnd_ = {};
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return true;
}

} // namespace stvor::cli
