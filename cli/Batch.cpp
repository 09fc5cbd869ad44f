#include "Batch.h"

#include "ColumnNames.h"
#include "Csv.h"
#include "DecimalMark.h"
#include "DisplayText.h"
#include "Faults.h"
#include "LineReader.h"
#include "Options.h"
#include "Parallel.h"
#include "Usage.h"
#include "Utf8.h"
#include <algorithm>
#include <string>
#include <vector>

namespace stvor::cli {

namespace {

constexpr std::size_t kOutputBlock = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEncodingHint[] =
    "a table saved as CSV by a Russian Excel is read with --encoding windows-1251";

// The fields are views into `line`, and empty ones are kept: n delimiters give n + 1 fields, so
// two TABs in a row have an empty field between them.
void SplitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        const std::size_t at = line.find(delimiter);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return;
        line.remove_prefix(at + 1);
    }
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether `line` is a first line "sep=X" as spreadsheets write it (quoted,
// or padded with delimiters, too), and the X it names.
bool IsSepLine(std::string_view line, std::string_view& named) {
    if (line.starts_with('"') && line.ends_with('"') && line.size() >= 2)
        line = line.substr(1, line.size() - 2);
    if (!line.starts_with("sep=")) return false;
    named = line.substr(4);
    // Padding after the delimiter: "sep=;;;" from a padded table.
    if (named.size() > 1 && named.find_first_not_of(named[0]) == std::string_view::npos)
        named = named.substr(0, 1);
    return true;
}

// Appends the records of one case to a CSV table: `fields`, the input's
// fields as they are written (each with its delimiter), then per row of the
// result its columns (TAB between them) and "ok"; after a fault one record
// with the result's columns empty and the message.
void AppendCsvCase(std::string& out, const Command& command, char delimiter,
                   std::string_view fields, std::string_view result, std::string_view message) {
    if (!message.empty()) {
        out += fields;
        for (char c : command.resultColumns)
            if (c == ' ') out += delimiter;
        out += delimiter;
        AppendCsvText(out, message, delimiter);
        out += kCsvRecordEnd;
        return;
    }
    for (;;) {
        const std::size_t end = result.find('\n');
        std::string_view row = result.substr(0, end);
        out += fields;
        for (;;) {
            const std::size_t tab = row.find('\t');
            AppendCsvText(out, row.substr(0, tab), delimiter);
            out += delimiter;
            if (tab == std::string_view::npos) break;
            row.remove_prefix(tab + 1);
        }
        out += "ok";
        out += kCsvRecordEnd;
        if (end == std::string_view::npos) return;
        result.remove_prefix(end + 1);
    }
}

// The header line of plain output: the result's columns.
void AppendResultColumns(std::string& out, const Command& command, char delimiter) {
    for (char c : command.resultColumns)
        out += c == ' ' ? delimiter : c;
}

// What answering a piece of the batch takes and gives: one per thread.
struct alignas(64) Answers { // a cache line of its own: one per thread
    std::vector<std::string_view> fields;
    std::vector<std::string_view> picked;
    std::string result;
    std::string message;
    std::string written; // a CSV record's input fields as they are written
    std::string text;    // the output, to be written in order
    bool anyFailed = false;
    std::size_t lines = 0;        // lines answered
    std::size_t firstNotUtf8 = 0; // the first that was not, from 1, or 0
};

// Lines of plain batch input that are worth sharing out among threads.
constexpr std::size_t kLinesShared = 32 * 1024;

// A batch run from its first line to its last.
class Batch {
public:
    Batch(const Command& command, const BatchOptions& options, Output& out, std::FILE* err)
        : command_(command), options_(options), out_(out), err_(err), delimiter_(options.delimiter),
          parser_(options.delimiter) {}

    int Run(std::FILE* in);

private:
    // Throws UsageError for a line that cannot be used.
    void TakeSepLine(std::string_view named);
    void TakeHeader(std::span<const std::string_view> header);
    void Start();
    void Answer(std::vector<std::string_view>& fields, Answers& answers) const;
    // A plain line (without its line end), as Answer takes it.
    void AnswerLine(std::string_view line, Answers& answers) const;
    // Whole plain lines, each with its line end, in pieces side by side.
    void AnswerLines(std::string_view lines);
    std::string CountMessage(std::size_t got, std::span<const std::string_view> extra) const;

    const Command& command_;
    const BatchOptions& options_;
    Output& out_;
    std::FILE* err_;
    char delimiter_;
    CsvRecordParser parser_;
    bool started_ = false;
    bool hadByteOrderMark_ = false;
    bool hasHeader_ = false;
    std::vector<std::string> header_; // the input's header, as read
    // The table's width: the header's columns, or the operands; a record's
    // fields beyond it must be empty (a spreadsheet's padding).
    std::size_t width_ = 0;
    // Columns after the width that this program's own table had ("result",
    // "status"), which a new run replaces.
    std::size_t replaced_ = 0;
    std::vector<std::size_t> columns_;
    Answers main_;
    std::string& text_ = main_.text;
    std::vector<Answers> pieces_;
    // Lines read so far, counted from 1; the pieces' line numbers go on from it.
    std::size_t linesRead_ = 0;
};

std::string Batch::CountMessage(std::size_t got, std::span<const std::string_view> extra) const {
    std::string message;
    const std::string where = (options_.csv ? "in CSV fields separated by " : "separated by ") +
                              DelimiterName(delimiter_);
    if (hasHeader_) {
        message = "expected " + std::to_string(width_) + " fields " + where +
                  ", as the header has, got " + std::to_string(got);
    } else {
        message = "expected " + std::to_string(command_.operandCount) + " operand";
        if (command_.operandCount != 1) message += 's';
        message += " (" + command_.operandNames + ") " + where + ", got " + std::to_string(got);
    }
    if (!extra.empty()) {
        message += "; the extra: ";
        for (std::size_t i = 0; i < extra.size(); ++i) {
            if (i > 0) message += delimiter_;
            message += extra[i];
        }
    }
    return message;
}

void Batch::TakeSepLine(std::string_view named) {
    char delimiter = 0;
    if (named == "\t" || named == ";" || named == ",") delimiter = named[0];
    if (delimiter == 0) {
        throw UsageError("the input's first line 'sep=" + DisplayText(named) +
                             "' names a delimiter other than TAB, ';' or ','",
                         &command_);
    }
    if (options_.delimiterGiven && delimiter != options_.delimiter) {
        throw UsageError("the input's first line 'sep=" + DisplayText(named) +
                             "' and --delimiter " + DelimiterName(options_.delimiter) + " disagree",
                         &command_);
    }
    delimiter_ = delimiter;
    parser_ = CsvRecordParser(delimiter);
    if (!options_.csv && !command_.wholeLineOperand)
        CheckMarkBesideDelimiter(DecimalMark(), delimiter, options_.markGiven, &command_);
}

void Batch::TakeHeader(std::span<const std::string_view> header) {
    for (std::string_view field : header) {
        if (!IsUtf8(field)) {
            throw UsageError(std::string("the header is not UTF-8: ") + kEncodingHint, &command_);
        }
    }
    header_.assign(header.begin(), header.end());
    width_ = header_.size();
    // This program's own table, read again: its result columns and status
    // give way to the new ones.
    std::vector<std::string> own;
    for (std::string_view names = command_.resultColumns; !names.empty();) {
        const std::size_t blank = names.find(' ');
        own.emplace_back(names.substr(0, blank));
        names.remove_prefix(blank == std::string_view::npos ? names.size() : blank + 1);
    }
    own.emplace_back("status");
    if (width_ >= own.size() &&
        std::equal(own.begin(), own.end(), header_.end() - static_cast<long>(own.size()),
                   [](const std::string& ours, const std::string& theirs) {
                       return ComparedColumnName(theirs) == ours;
                   })) {
        replaced_ = own.size();
        width_ -= own.size();
    }
    const std::span<const std::string_view> named = header.first(width_);
    const ColumnChoice choice = ChooseColumns(command_, true, named, options_.columns);
    columns_ = choice.columns;
    if (!choice.note.empty()) {
        const std::string line = "stvor-cli: " + DisplayText(choice.note) + "\n";
        std::fwrite(line.data(), 1, line.size(), err_);
    }
    width_ = std::max(width_, *std::max_element(columns_.begin(), columns_.end()) + 1);
}

void Batch::Start() {
    started_ = true;
    if (!options_.csv) {
        if (options_.header) {
            AppendResultColumns(text_, command_, delimiter_);
            text_ += '\n';
        }
        return;
    }
    // A spreadsheet shows the table's Cyrillic right when its byte-order mark
    // says UTF-8, as the input's did.
    if (hadByteOrderMark_) text_ += kByteOrderMark;
    if (!hasHeader_) {
        if (options_.columns.empty()) {
            AppendCsvHeader(text_, command_, delimiter_);
            return;
        }
        // The chosen columns by the operands' names, the others unnamed.
        for (std::size_t column = 0; column < width_; ++column) {
            const auto found = std::find(columns_.begin(), columns_.end(), column);
            if (found != columns_.end())
                text_ += command_.operands[static_cast<std::size_t>(found - columns_.begin())];
            text_ += delimiter_;
        }
    } else {
        for (std::size_t column = 0; column < width_; ++column) {
            if (column < header_.size()) AppendCsvText(text_, header_[column], delimiter_);
            text_ += delimiter_;
        }
    }
    AppendResultColumns(text_, command_, delimiter_);
    text_ += delimiter_;
    text_ += "status";
    text_ += kCsvRecordEnd;
}

void Batch::Answer(std::vector<std::string_view>& fields, Answers& answers) const {
    std::string& text = answers.text;
    std::string& message = answers.message;
    std::string& result = answers.result;
    std::vector<std::string_view>& picked = answers.picked;
    // A spreadsheet pads every row to its widest: empty fields beyond the
    // table's width are no part of the record.
    const std::size_t limit = width_ + replaced_;
    while (fields.size() > limit && fields.back().empty())
        fields.pop_back();
    if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); })) {
        if (!options_.csv) text += '\n'; // an empty line is no case
        return;
    }
    const std::size_t got = fields.size();
    message.clear();
    if (got > limit) {
        // Too many fields: the columns may have shifted, so no operand can
        // be trusted; the status holds what did not fit.
        const std::span<const std::string_view> all = fields;
        AppendDisplayText(message, WithFullStop(CountMessage(got, all.subspan(limit))));
    } else {
        picked.clear();
        for (std::size_t column : columns_) {
            if (column >= got) break;
            picked.push_back(fields[column]);
        }
        if (picked.size() != command_.operandCount) {
            AppendDisplayText(message, WithFullStop(CountMessage(got, {})));
        } else {
            message = RunOneCase(command_, options_.form, picked, result);
        }
    }
    if (!message.empty()) answers.anyFailed = true;
    if (options_.csv) {
        std::string& written = answers.written;
        written.clear();
        for (std::size_t column = 0; column < width_; ++column) {
            if (column < got) AppendCsvText(written, fields[column], delimiter_);
            written += delimiter_;
        }
        AppendCsvCase(text, command_, delimiter_, written, result, message);
    } else {
        if (message.empty()) {
            text += result;
        } else {
            text += "error: ";
            text += message;
        }
        text += '\n';
    }
}

void Batch::AnswerLine(std::string_view line, Answers& answers) const {
    ++answers.lines;
    if (answers.firstNotUtf8 == 0 && !IsAscii(line) && !IsUtf8(line))
        answers.firstNotUtf8 = answers.lines;
    if (command_.wholeLineOperand) {
        answers.fields.assign(1, line);
    } else {
        SplitFields(line, delimiter_, answers.fields);
    }
    Answer(answers.fields, answers);
}

void Batch::AnswerLines(std::string_view lines) {
    const std::size_t count = lines.size() < kLinesShared ? 1 : ConcurrentTasks();
    if (pieces_.size() < count) pieces_.resize(count);
    // Each piece ends at a line end; the last takes what is left.
    std::vector<std::string_view> parts(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t size = lines.size();
        if (i + 1 < count) {
            size = std::min(lines.size(), lines.size() / (count - i));
            const std::size_t end = lines.find('\n', size == 0 ? 0 : size - 1);
            size = end == std::string_view::npos ? lines.size() : end + 1;
        }
        parts[i] = lines.substr(0, size);
        lines.remove_prefix(size);
    }
    RunTogether(count, [&](std::size_t i) {
        Answers& answers = pieces_[i];
        answers.text.clear();
        answers.lines = 0;
        answers.firstNotUtf8 = 0;
        std::string_view part = parts[i];
        while (!part.empty()) {
            const std::size_t end = part.find('\n');
            std::string_view line = part.substr(0, end);
            part.remove_prefix(end + 1);
            if (line.ends_with('\r')) line.remove_suffix(1);
            AnswerLine(line, answers);
        }
    });
    // The pieces' answers go out as they are, after what came before them.
    out_.Write(text_);
    text_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Answers& answers = pieces_[i];
        out_.Write(answers.text);
        if (answers.anyFailed) main_.anyFailed = true;
        if (main_.firstNotUtf8 == 0 && answers.firstNotUtf8 != 0)
            main_.firstNotUtf8 = linesRead_ + answers.firstNotUtf8;
        linesRead_ += answers.lines;
    }
}

int Batch::Run(std::FILE* in) {
    // The answers gather here and go out in blocks, and before the reader may
    // have to wait for more input: a user typing cases sees each answer.
    LineReader reader(
        in,
        [&] {
            out_.Write(text_);
            text_.clear();
            out_.Flush();
        },
        options_.encoding);
    std::vector<std::string_view>& fields = main_.fields;
    std::string_view line;
    std::size_t& lineNumber = linesRead_; // lines read, counted from 1
    std::size_t& firstNotUtf8 = main_.firstNotUtf8;
    const bool wholeLine = command_.wholeLineOperand && !options_.csv;
    bool headerDue = options_.header;
    width_ = command_.operandCount;
    try {
        if (!options_.header) {
            const ColumnChoice choice = ChooseColumns(command_, false, {}, options_.columns);
            columns_ = choice.columns;
            width_ = std::max(width_, *std::max_element(columns_.begin(), columns_.end()) + 1);
        }
        while (reader.Next(line)) {
            ++lineNumber;
            if (lineNumber == 1) {
                hadByteOrderMark_ = reader.HadByteOrderMark();
                std::string_view named;
                if (!wholeLine && IsSepLine(line, named)) {
                    TakeSepLine(named);
                    continue;
                }
            }
            if (firstNotUtf8 == 0 && !IsAscii(line) && !IsUtf8(line)) firstNotUtf8 = lineNumber;
            if (wholeLine) {
                fields.assign(1, line);
            } else if (options_.csv) {
                bool whole = parser_.Begin(line);
                std::string_view lineEnd = reader.LineEnd();
                while (!whole && reader.Next(line)) {
                    ++lineNumber;
                    if (firstNotUtf8 == 0 && !IsAscii(line) && !IsUtf8(line))
                        firstNotUtf8 = lineNumber;
                    whole = parser_.Continue(lineEnd, line);
                    lineEnd = reader.LineEnd();
                }
                fields.clear();
                for (std::size_t i = 0; i < parser_.FieldCount(); ++i)
                    fields.push_back(parser_.Fields()[i]);
            } else {
                SplitFields(line, delimiter_, fields);
            }
            if (headerDue) {
                headerDue = false;
                if (!wholeLine) {
                    hasHeader_ = true;
                    TakeHeader(fields);
                }
                Start();
                continue;
            }
            if (!started_) Start();
            Answer(fields, main_);
            // Plain lines are answered each on its own: the rest of what has
            // been read goes in pieces side by side.
            if (!options_.csv) AnswerLines(reader.TakeReadLines());
            if (text_.size() >= kOutputBlock) {
                out_.Write(text_);
                text_.clear();
            }
        }
    } catch (const UsageError& error) {
        WriteUsageError(err_, error.what(), error.CommandConcerned());
        return 2;
    }
    if (!started_) {
        hadByteOrderMark_ = reader.HadByteOrderMark();
        Start();
    }
    out_.Write(text_);
    int status = main_.anyFailed ? 1 : 0;
    if (firstNotUtf8 != 0) {
        const std::string note =
            "stvor-cli: the input is not UTF-8 (line " + std::to_string(firstNotUtf8) +
            " first): the bytes that are not were written as \\xHH; " + kEncodingHint + "\n";
        std::fwrite(note.data(), 1, note.size(), err_);
        status = 1;
    }
    if (reader.Failed()) {
        WriteSystemError(err_, "cannot read the input", reader.Error());
        status = 1;
    }
    return out_.Finish(status, err_);
}

} // namespace

std::string RunOneCase(const Command& command, ResultForm form,
                       std::span<const std::string_view> operands, std::string& result) {
    std::string message;
    try {
        command.run(command, operands, form, result);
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
    Batch batch(command, options, out, err);
    return batch.Run(in);
}

int RunCsvSingle(const Command& command, const BatchOptions& options,
                 std::span<const std::string_view> operands, Output& out, std::FILE* err) {
    std::string result;
    const std::string message = RunOneCase(command, options.form, operands, result);
    std::string text;
    AppendCsvHeader(text, command, options.delimiter);
    std::string written;
    for (std::string_view operand : operands) {
        AppendCsvText(written, operand, options.delimiter);
        written += options.delimiter;
    }
    AppendCsvCase(text, command, options.delimiter, written, result, message);
    out.Write(text);
    return out.Finish(message.empty() ? 0 : 1, err);
}

} // namespace stvor::cli
