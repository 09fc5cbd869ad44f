#include "Csv.h"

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

std::string CsvColumnName(const Command& command, std::size_t index) {
    // The usage's names, "RANGE ANGLE DEVIATION", are plain upper-case words.
    std::string_view names = command.operandNames;
    for (; index > 0; --index)
        names.remove_prefix(names.find(' ') + 1);
    names = names.substr(0, names.find(' '));
    std::string name;
    for (char c : names)
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

void AppendCsvHeader(std::string& out, const Command& command, char delimiter) {
    for (std::size_t i = 0; i < command.operandCount; ++i) {
        out += CsvColumnName(command, i);
        out += delimiter;
    }
    std::string_view columns = command.resultColumns;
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

void CsvRecordParser::NewField() {
    if (fields_.size() == count_) fields_.emplace_back();
    fields_[count_++].clear();
}

bool CsvRecordParser::Begin(std::string_view line) {
    count_ = 0;
    NewField();
    state_ = State::FieldStart;
    return Take(line);
}

bool CsvRecordParser::Continue(std::string_view line) {
    Current() += '\n'; // the line end inside the quotes
    return Take(line);
}

bool CsvRecordParser::Take(std::string_view line) {
    // A CR before the line end ends the record with it, unless quoted.
    const bool crAtEnd = line.ends_with('\r');
    if (crAtEnd) line.remove_suffix(1);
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
    if (state_ == State::Quoted) {
        if (crAtEnd) Current() += '\r';
        return false;
    }
    return true;
}

} // namespace stvor::cli
