// ReadNumber on arbitrary bytes. The first byte chooses the decimal mark (','
// for a comma, anything else for a full stop), the rest is the field's text. Reading returns a
// number or fails with the conversion fault naming the whole text; nothing else may escape, and the
// host's floating-point setting and flags are as they were. Every number read
// writes as a result text of at most 17 characters that reads back.
#include "DecimalMark.h"
#include "Faults.h"
#include "FormatResult.h"
#include "FuzzCheck.h"
#include "HostFloatState.h"
#include "NumberTextModel.h"
#include "ReadNumber.h"
#include <optional>
#include <string>

using namespace stvor;
using stvor::fuzz::Bits;
using stvor::fuzz::Quoted;

namespace {

// The number, or empty after the conversion fault; any other outcome fails.
std::optional<Real80> Read(std::string_view text) {
    const auto before = fuzz::HostFloatState::Capture();
    std::optional<Real80> value;
    try {
        value = ReadNumber(text);
    } catch (const EConvertError& fault) {
        const std::string expected =
            "'" + std::string(text) + "' is not a valid floating point value";
        FUZZ_CHECK(fault.Message() == expected, "message " + Quoted(fault.Message()));
    } catch (const Exception& fault) {
        fuzz::Fail("ReadNumber threw a fault other than the conversion fault", fault.ClassName());
    } catch (...) {
        fuzz::Fail("ReadNumber threw something that is no fault of the core");
    }
    const auto after = fuzz::HostFloatState::Capture();
    FUZZ_CHECK(after == before, "before: " + before.Describe() + "; after: " + after.Describe());
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::SetCurrentInput(data, size);
    const char mark = data[0] == ',' ? ',' : '.';
    SetDecimalMark(mark);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<Real80> value = Read(text);
    const bool accepted = fuzz::ScanNumberText(text, mark).has_value();
    FUZZ_CHECK(accepted || !value, "read a text that breaks the number rules as " +
                                       (value ? Bits(*value) : std::string()));

#if defined(STVOR_HAVE_NUMBER_TEXT_MODEL)
    const fuzz::ExpectedReading expected = fuzz::ReadNumberOnX87(text, mark);
    using Kind = fuzz::ExpectedReading::Kind;
    switch (expected.kind) {
    case Kind::NotANumber:
        FUZZ_CHECK(!value, "read as " + Bits(*value) + " where the x87 steps fail");
        break;
    case Kind::Number:
        FUZZ_CHECK(value, "failed where the x87 steps give " + Bits(expected.value));
        FUZZ_CHECK(*value == expected.value,
                   "read as " + Bits(*value) + ", the x87 steps give " + Bits(expected.value));
        break;
    case Kind::AnyNumber:
        FUZZ_CHECK(value, "failed on a text whose digits do not overflow");
        FUZZ_CHECK(value->Sign() == expected.value.Sign(), "read as " + Bits(*value));
        break;
    }
#endif

    if (value) {
        const ResultText written = FormatResult(*value);
        const std::string_view shown = written.View();
        FUZZ_CHECK(!shown.empty() && shown.size() <= 17,
                   Bits(*value) + " written as " + Quoted(shown));
        FUZZ_CHECK(Read(shown).has_value(),
                   Bits(*value) + " written as " + Quoted(shown) + ", which does not read back");
    }
    return 0;
}
