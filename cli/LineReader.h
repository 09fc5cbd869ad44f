// Lines of a stream, one at a time: a batch may hold millions of cases, and a
// user may also type them one by one and expect each answer at once. The
// lines come out in UTF-8 whatever the input's encoding, and whatever its
// line ends: LF, CR LF, or CR alone as some spreadsheets on a Mac write.
#pragma once

#include "InputEncoding.h"
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stvor::cli {

class LineReader {
public:
    // Reads the file descriptor of `in` directly, in blocks: nothing else may
    // read `in` meanwhile. `beforeWaiting` runs before every read that may
    // have to wait for more input, so that answers written so far can be
    // handed out first. `encoding` is the input's unless a byte-order mark at
    // its start says otherwise (UTF-8, UTF-16 LE or BE); the mark is no part
    // of the first line.
    explicit LineReader(std::FILE* in, std::function<void()> beforeWaiting = {},
                        InputEncoding encoding = InputEncoding::Utf8);

    // The next line without its line end, valid until the next call; false
    // at the end of the input. A last line without a line end is a line all
    // the same, and an input that ends in one has no empty line after it.
    // The line ends are LF and CR LF; CR alone too once the first line has
    // shown that the input ends its lines so. Any other byte, NUL included,
    // belongs to the line.
    bool Next(std::string_view& line);

    // Every whole line that has been read but not yet taken, their line ends
    // included, without reading more; empty unless the input ends its lines
    // with LF or CR LF only (known after the first). Valid until the next
    // call.
    std::string_view TakeReadLines();

    // The end of the line that Next gave last: "\n", "\r\n", "\r", or empty
    // for a last line without one.
    std::string_view LineEnd() const { return lineEnd_; }

    // Known once Next has been called.
    bool HadByteOrderMark() const { return byteOrderMark_; }
    InputEncoding Encoding() const { return encoding_; }

    // Whether reading stopped on an error rather than at the end, and the
    // errno of that error.
    bool Failed() const { return error_ != 0; }
    int Error() const { return error_; }

private:
    enum class LineEnds { Undecided, LfOnly, CrToo };

    // Appends what the next read gives; false at the end or on an error.
    bool Fill();
    // Reads the start of the input far enough to know its byte-order mark.
    void TakeByteOrderMark();
    // The position of the next line end at or after `from`, or end_.
    std::size_t FindLineEnd(std::size_t from) const;

    std::FILE* in_;
    std::function<void()> beforeWaiting_;
    InputEncoding encoding_;
    Transcoder transcoder_;
    bool started_ = false;     // the byte-order mark has been looked for
    bool transcoding_ = false; // the bytes read are converted to UTF-8
    bool byteOrderMark_ = false;
    bool terminal_ = false;
    LineEnds lineEnds_ = LineEnds::Undecided;
    std::string_view lineEnd_;
    std::vector<char> buffer_;
    std::vector<char> raw_; // a read before its conversion
    std::string converted_;
    std::size_t begin_ = 0; // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    int error_ = 0;
};

} // namespace stvor::cli
