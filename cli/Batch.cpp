#include "Batch.h"

#include "Csv.h"
#include "DisplayText.h"
#include "Faults.h"
#include "LineReader.h"
#include <string>
#include <vector>

namespace stvor::cli {

namespace {

constexpr std::size_t kOutputBlock = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void SplitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        const std::size_t at = line.find(delimiter);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return;
        line.remove_prefix(at + 1);
    }
}

std::string DelimiterName(const BatchOptions& options) {
    if (options.csv) return "in CSV fields";
    if (options.delimiter == '\t') return "separated by TAB";
    return std::string("separated by '") + options.delimiter + "'";
}

std::string CountMessage(const Command& command, const BatchOptions& options, std::size_t got) {
    std::string message = "expected " + std::to_string(command.operandCount) + " operand";
    if (command.operandCount != 1) message += 's';
    message += " (";
    message += command.operandNames;
    message += ") " + DelimiterName(options) + ", got " + std::to_string(got);
    return message;
}

// The trimmed, lower-case form of a column's name, to compare with ours.
std::string NameOf(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    std::string name;
    for (char c : field)
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

// For each operand, the column of the header that bears its name; empty
// unless the header names every operand.
std::vector<std::size_t> ColumnsOfOperands(const Command& command,
                                           std::span<const std::string_view> header) {
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < command.operandCount; ++i) {
        const std::string name = CsvColumnName(command, i);
        std::size_t column = 0;
        while (column < header.size() && NameOf(header[column]) != name)
            ++column;
        if (column == header.size()) return {};
        columns.push_back(column);
    }
    return columns;
}

void AppendCsvOperands(std::string& out, const Command& command, char delimiter,
                       std::span<const std::string_view> fields) {
    for (std::size_t i = 0; i < fields.size() || i < command.operandCount; ++i) {
        if (i < fields.size()) AppendCsvField(out, fields[i], delimiter);
        out += delimiter;
    }
}

// The CSV record of one case: the fields of the input (the operands, or for
// a record of the wrong size every field it had, with empty ones for
// operands missing), the result and the status. A result of several rows
// gives a record per row, each with the operands; one of several columns
// has them separated by TAB.
void AppendCsvRecord(std::string& out, const Command& command, char delimiter,
                     std::span<const std::string_view> fields, const std::string& result,
                     const std::string& message) {
    if (!message.empty()) {
        AppendCsvOperands(out, command, delimiter, fields);
        for (char c : command.resultColumns)
            if (c == ' ') out += delimiter;
        out += delimiter;
        AppendCsvField(out, message, delimiter);
        out += kCsvRecordEnd;
        return;
    }
    std::string_view rows = result;
    for (;;) {
        const std::size_t end = rows.find('\n');
        std::string_view row = rows.substr(0, end);
        AppendCsvOperands(out, command, delimiter, fields);
        for (;;) {
            const std::size_t tab = row.find('\t');
            AppendCsvField(out, row.substr(0, tab), delimiter);
            out += delimiter;
            if (tab == std::string_view::npos) break;
            row.remove_prefix(tab + 1);
        }
        out += "ok";
        out += kCsvRecordEnd;
        if (end == std::string_view::npos) break;
        rows.remove_prefix(end + 1);
    }
}

} // namespace

std::string RunOneCase(const Command& command, ResultForm form,
                       std::span<const std::string_view> operands, std::string& result) {
    std::string message;
    try {
        command.run(operands, form, result);
        return message;
    } catch (const stvor::Exception& fault) {
        AppendDisplayText(message, stvor::WithFullStop(fault.Message()));
    } catch (const OperandError& error) {
        AppendDisplayText(message, stvor::WithFullStop(error.what()));
    }
    return message;
}

int RunBatch(const Command& command, const BatchOptions& options, std::FILE* in, Output& out,
             std::FILE* err) {
    // The answers gather here and go out in blocks, and before the reader may
    // have to wait for more input: a user typing cases sees each answer.
    std::string text;
    LineReader reader(in, [&] {
        out.Write(text);
        text.clear();
        out.Flush();
    });
    CsvRecordParser parser(options.delimiter);
    std::vector<std::string_view> fields;
    std::vector<std::string_view> picked;
    std::vector<std::size_t> columns; // from the header; empty: the first fields
    std::string result;
    std::string message;
    bool anyFailed = false;
    bool headerDue = options.header;
    bool firstLine = true;
    if (options.csv) AppendCsvHeader(text, command, options.delimiter);
    std::string_view line;
    while (reader.Next(line)) {
        if (firstLine) {
            if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
            firstLine = false;
        }
        if (options.csv) {
            if (line.empty() || line == "\r") continue;
            bool whole = parser.Begin(line);
            while (!whole && reader.Next(line))
                whole = parser.Continue(line);
            fields.clear();
            for (std::size_t i = 0; i < parser.FieldCount(); ++i)
                fields.push_back(parser.Fields()[i]);
        } else {
            if (line.ends_with('\r')) line.remove_suffix(1);
            if (line.empty()) {
                text += '\n';
                continue;
            }
            if (command.wholeLineOperand) {
                fields.assign(1, line);
            } else {
                SplitFields(line, options.delimiter, fields);
            }
        }
        if (headerDue) {
            headerDue = false;
            columns = ColumnsOfOperands(command, fields);
            if (!options.csv) {
                for (char c : command.resultColumns)
                    text += c == ' ' ? options.delimiter : c;
                text += '\n';
            }
            continue;
        }

        std::span<const std::string_view> operands = fields;
        bool countRight = fields.size() == command.operandCount;
        if (!columns.empty()) {
            picked.clear();
            for (std::size_t column : columns) {
                if (column >= fields.size()) break;
                picked.push_back(fields[column]);
            }
            countRight = picked.size() == command.operandCount;
            if (countRight) operands = picked;
        }
        if (countRight) {
            message = RunOneCase(command, options.form, operands, result);
        } else {
            message.clear();
            AppendDisplayText(message, WithFullStop(CountMessage(command, options, fields.size())));
        }
        if (!message.empty()) anyFailed = true;
        if (options.csv) {
            AppendCsvRecord(text, command, options.delimiter, operands, result, message);
        } else {
            if (message.empty()) {
                text += result;
            } else {
                text += "error: ";
                text += message;
            }
            text += '\n';
        }
        if (text.size() >= kOutputBlock) {
            out.Write(text);
            text.clear();
        }
    }
    out.Write(text);
    int status = anyFailed ? 1 : 0;
    if (reader.Failed()) {
        WriteSystemError(err, "cannot read the input", reader.Error());
        status = 1;
    }
    return out.Finish(status, err);
}

int RunCsvSingle(const Command& command, const BatchOptions& options,
                 std::span<const std::string_view> operands, Output& out, std::FILE* err) {
    std::string result;
    const std::string message = RunOneCase(command, options.form, operands, result);
    std::string text;
    AppendCsvHeader(text, command, options.delimiter);
    AppendCsvRecord(text, command, options.delimiter, operands, result, message);
    out.Write(text);
    return out.Finish(message.empty() ? 0 : 1, err);
}

} // namespace stvor::cli
