#include "Batch.h"

#include "Csv.h"
#include "Faults.h"
#include "LineReader.h"
#include <vector>

namespace stvor::cli {

namespace {

constexpr std::size_t kOutputBlock = 64 * 1024;

void SplitOperands(std::string_view line, std::vector<std::string_view>& operands) {
    operands.clear();
    for (;;) {
        const std::size_t tab = line.find('\t');
        operands.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return;
        line.remove_prefix(tab + 1);
    }
}

std::string CountMessage(const Command& command, std::size_t got) {
    std::string message = "expected " + std::to_string(command.operandCount) + " operand";
    if (command.operandCount != 1) message += 's';
    message += " (";
    message += command.operandNames;
    message += ") separated by TAB, got " + std::to_string(got);
    return message;
}

// One case: true with its result text, or false with the message of what
// went wrong, as the fault box would show it.
bool RunCase(const Command& command, ResultForm form, std::span<const std::string_view> operands,
             std::string& result, std::string& message) {
    message.clear();
    try {
        if (operands.size() != command.operandCount) {
            throw OperandError(CountMessage(command, operands.size()));
        }
        command.run(operands, form, result);
        return true;
    } catch (const stvor::Exception& fault) {
        message += stvor::WithFullStop(fault.Message());
    } catch (const OperandError& error) {
        message += stvor::WithFullStop(error.what());
    }
    return false;
}

// The CSV record of one case: as many operand fields as the header names
// (the ones given, empty ones for those missing), the result and the status.
void AppendCsvRecord(std::string& out, const Command& command,
                     std::span<const std::string_view> operands, bool ok, const std::string& result,
                     const std::string& message) {
    for (std::size_t i = 0; i < command.operandCount; ++i) {
        if (i < operands.size()) AppendCsvField(out, operands[i]);
        out += ',';
    }
    if (ok) {
        AppendCsvField(out, result);
        out += ",ok";
    } else {
        out += ',';
        AppendCsvField(out, message);
    }
    out += kCsvRecordEnd;
}

// Every byte written must arrive: a full disk is no success.
int FinishOutput(int status, std::FILE* out, std::FILE* err) {
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("stvor-cli: cannot write the output\n", err);
        return 1;
    }
    return status;
}

} // namespace

int RunBatch(const Command& command, const BatchOptions& options, std::FILE* in, std::FILE* out,
             std::FILE* err) {
    // The answers gather here and go out in blocks, and before the reader may
    // have to wait for more input: a user typing cases sees each answer.
    std::string text;
    auto writeOut = [&] {
        std::fwrite(text.data(), 1, text.size(), out);
        text.clear();
    };
    LineReader reader(in, [&] {
        writeOut();
        std::fflush(out);
    });
    std::vector<std::string_view> operands;
    std::string result;
    std::string message;
    bool anyFailed = false;
    if (options.csv) AppendCsvHeader(text, command);
    std::string_view line;
    while (reader.Next(line)) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (command.wholeLineOperand) {
            operands.assign(1, line);
        } else {
            SplitOperands(line, operands);
        }
        const bool ok = RunCase(command, options.form, operands, result, message);
        if (!ok) anyFailed = true;
        if (options.csv) {
            AppendCsvRecord(text, command, operands, ok, result, message);
        } else {
            if (ok) {
                text += result;
            } else {
                text += "error: ";
                text += message;
            }
            text += '\n';
        }
        if (text.size() >= kOutputBlock) writeOut();
    }
    writeOut();
    int status = anyFailed ? 1 : 0;
    if (reader.Failed()) {
        std::fputs("stvor-cli: cannot read the input\n", err);
        status = 1;
    }
    return FinishOutput(status, out, err);
}

int RunCsvSingle(const Command& command, ResultForm form,
                 std::span<const std::string_view> operands, std::FILE* out, std::FILE* err) {
    std::string result;
    std::string message;
    const bool ok = RunCase(command, form, operands, result, message);
    std::string text;
    AppendCsvHeader(text, command);
    AppendCsvRecord(text, command, operands, ok, result, message);
    std::fwrite(text.data(), 1, text.size(), out);
    return FinishOutput(ok ? 0 : 1, out, err);
}

} // namespace stvor::cli
