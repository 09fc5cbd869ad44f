/*
 * Writes CSV fields and the header record, and splits records back into fields. Text of the input
 * goes through AppendCsvText, which escapes and marks it, then leaves the quoting to
 * AppendCsvField. The parser is a state machine whose state outlives each call: Begin resets it,
 * and while a call returns false the caller passes the next line to Continue.
 */
#include "Csv.h"

#include "DisplayText.h"
#include "Faults.h"
#include "ReadNumber.h"
#include "Utf8.h"

namespace stvor::cli {

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
    const char specials[] = {delimiter, '"', '\r', '\n'};
    if (field.find_first_of(std::string_view(specials, sizeof specials)) ==
        std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

namespace {

// Whether a spreadsheet would take `field` for a formula: it begins as one
// and is no number (a negative number or an explicit sign is no danger).
bool LooksLikeFormula(std::string_view field) {
    if (field.empty()) return false;
    switch (field[0]) {
    case '=':
    case '@':
    case '\t':
    case '\r': return true;
    case '+':
    case '-': break;
    default: return false;
    }
    // ReadNumber serves only as a test here: its value is dropped, and a text it throws on counts
    // as a formula.
    try {
        ReadNumber(field);
        return false;
    } catch (const stvor::Exception&) {
        return true;
    }
}

} // namespace

void AppendCsvText(std::string& out, std::string_view field, char delimiter) {
    std::string safe;
    const bool formula = LooksLikeFormula(field);
    if (formula) safe += '\'';
    if (IsUtf8(field)) {
        if (!formula) {
            AppendCsvField(out, field, delimiter);
            return;
        }
        safe += field;
    } else {
        AppendNotUtf8Escaped(safe, field);
    }
    // The apostrophe is in place before the quoting, so it lands inside the quotes: with ";" as
    // delimiter, =A1;B becomes "'=A1;B".
    AppendCsvField(out, safe, delimiter);
}

void AppendCsvHeader(std::string& out, const Command& command, char delimiter) {
    for (std::string_view name : command.operands) {
        out += name;
        out += delimiter;
    }
    std::string_view columns = command.resultColumns;
    // Each name takes a delimiter after it, the last too, since "status" follows: "read" with a
    // comma gives text,result,status.
    for (;;) {
        const std::size_t blank = columns.find(' ');
        out += columns.substr(0, blank);
        out += delimiter;
        if (blank == std::string_view::npos) break;
        columns.remove_prefix(blank + 1);
    }
    out += "status";
    out += kCsvRecordEnd;
}

// Strings past count_ are left from longer records and cleared only when taken again, which keeps
// their storage. Fields() can therefore hold more than the record has; FieldCount() is the limit.
void CsvRecordParser::NewField() {
    if (fields_.size() == count_) fields_.emplace_back();
    fields_[count_++].clear();
}

bool CsvRecordParser::Begin(std::string_view line) {
    count_ = 0;
    // Current() needs at least one field, so an empty line is a record of one empty field.
    NewField();
    state_ = State::FieldStart;
    return Take(line);
}

bool CsvRecordParser::Continue(std::string_view lineEnd, std::string_view line) {
    Current() += lineEnd; // the line end inside the quotes
    return Take(line);
}

bool CsvRecordParser::Take(std::string_view line) {
    for (char c : line) {
        switch (state_) {
        case State::FieldStart:
            if (c == '"') {
                state_ = State::Quoted;
                continue;
            }
            state_ = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
            if (c == delimiter_) {
                NewField();
                state_ = State::FieldStart;
            } else {
                Current() += c;
            }
            break;
        case State::Quoted:
            if (c == '"') {
                state_ = State::QuoteInQuoted;
            } else {
                Current() += c;
            }
            break;
        case State::QuoteInQuoted:
            if (c == '"') { // a doubled quote
                Current() += c;
                state_ = State::Quoted;
            } else if (c == delimiter_) {
                NewField();
                state_ = State::FieldStart;
            } else { // text after the closing quote
                Current() += c;
                state_ = State::Unquoted;
            }
            break;
        }
    }
    // A line that ends on a closing quote stops in QuoteInQuoted, which counts as whole; only an
    // open quoted field asks for another line.
    return state_ != State::Quoted;
}

} // namespace stvor::cli
