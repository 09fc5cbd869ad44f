#include "Batch.h"

#include "FaultText.h"
#include "Faults.h"
#include "LineReader.h"
#include <vector>

namespace stvor::cli {

namespace {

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

// The output line for one input line, without its '\n'; false for an error line.
bool RunLine(const Command& command, std::string_view line, std::vector<std::string_view>& operands,
             std::string& result, std::string& out) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (command.wholeLineOperand) {
        operands.assign(1, line);
    } else {
        SplitOperands(line, operands);
    }
    out.clear();
    try {
        if (operands.size() != command.operandCount) {
            throw OperandError(CountMessage(command, operands.size()));
        }
        command.run(operands, result);
        out += result;
        return true;
    } catch (const stvor::Exception& fault) {
        out += "error: ";
        AppendFaultText(out, fault.Message());
    } catch (const OperandError& error) {
        out += "error: ";
        AppendFaultText(out, error.what());
    }
    return false;
}

} // namespace

int RunBatch(const Command& command, std::FILE* in, std::FILE* out, std::FILE* err) {
    LineReader reader(in);
    std::vector<std::string_view> operands;
    std::string result;
    std::string text;
    bool anyFailed = false;
    std::string_view line;
    while (reader.Next(line)) {
        if (!RunLine(command, line, operands, result, text)) anyFailed = true;
        text += '\n';
        // No flush: the stream's buffer writes a long batch in blocks.
        std::fwrite(text.data(), 1, text.size(), out);
    }
    int status = anyFailed ? 1 : 0;
    if (reader.Failed()) {
        std::fputs("stvor-cli: cannot read the input\n", err);
        status = 1;
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("stvor-cli: cannot write the output\n", err);
        status = 1;
    }
    return status;
}

} // namespace stvor::cli
