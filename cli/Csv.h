// Tables for spreadsheets and scripts: comma-separated values as RFC 4180
// has them, records ended by CR LF; the field delimiter may also be ";", as
// spreadsheets write it where the decimal mark is a comma.
#pragma once

#include "Commands.h"
#include <string>
#include <string_view>
#include <vector>

namespace stvor::cli {

inline constexpr std::string_view kCsvRecordEnd = "\r\n";

// Appends `field` as one CSV field: as it stands, or between double quotes
// (each quote inside doubled) when it holds the delimiter, a double quote, a
// CR or a LF. So a number written with a decimal comma is quoted and still
// reads back as one field.
void AppendCsvField(std::string& out, std::string_view field, char delimiter);

// Appends a text of the input or a message as one CSV field that a
// spreadsheet shows as it stands: bytes that are not UTF-8 written as
// "\xHH", and a leading apostrophe before a text that is no number and
// begins with "=", "+", "-", "@", TAB or CR, which a spreadsheet would
// otherwise take for a formula. "-30" stays as it is.
void AppendCsvText(std::string& out, std::string_view field, char delimiter);

// The header record of `command`'s table without a header of the input:
// its operands' names in the order they are given ("range", "angle", ...),
// then its result columns ("result") and "status"; with its record end.
void AppendCsvHeader(std::string& out, const Command& command, char delimiter);

// The fields of one record, read a line at a time: a quoted field may hold
// the delimiter, doubled quotes and line ends, so one record may take several
// lines. Outside quotes a quote is an ordinary character, and so is anything
// between a closing quote and the next delimiter: a hand-made file is read
// as meant rather than refused.
class CsvRecordParser {
public:
    explicit CsvRecordParser(char delimiter) : delimiter_(delimiter) {}

    // Begins a record with `line` (without its line end). True when the
    // record is whole; false while a quoted field goes on into the next line.
    bool Begin(std::string_view line);
    // The next line of a record that Begin or Continue left open, after the
    // line end that ended the one before, which the quoted field holds.
    bool Continue(std::string_view lineEnd, std::string_view line);

    // The record's fields; at the end of the input, a quoted field left open
    // holds the rest of it.
    const std::vector<std::string>& Fields() const { return fields_; }
    std::size_t FieldCount() const { return count_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    bool Take(std::string_view line);
    std::string& Current() { return fields_[count_ - 1]; }
    void NewField();

    char delimiter_;
    State state_ = State::FieldStart;
    std::vector<std::string> fields_; // the first count_ are this record's
    std::size_t count_ = 0;
};

} // namespace stvor::cli
