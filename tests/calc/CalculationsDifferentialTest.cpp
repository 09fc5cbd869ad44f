// The calculations' numbers, bit for bit, against the same steps done on the
// host's x87 unit (X87Calculations.h): which fields were read, which fault
// ended the calculation, and every bit of the result. A text of one decimal
// hides most changes to the order or grouping of the steps; the bits do not.
// Inputs: fixed cases where a regrouping once showed, random texts over the
// whole range, and texts steered to the places where a regrouping shows most
// (results near a tie of the shown digit, divisors near zero, operands near
// the ends of the range). Skipped where the host has no x87 unit.
#include "Calculations.h"
#include "Faults.h"
#include "FieldAccess.h"
#include "FormatResult.h"
#include "PowerOfTen.h"
#include "ReadNumber.h"
#include "X87Calculations.h"

#include "NumberTextTestSupport.h"

#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace stvor;
using numtext_test::Describe;
using numtext_test::ScopedDecimalMark;
using x87::CalculationFault;

// The texts of every control; every reading counted, every write kept.
class TextFields : public FieldAccess {
public:
    std::array<std::string, kControlCount> texts;
    std::size_t reads = 0;
    std::vector<std::pair<Control, std::string>> writes;

    TextFields() {
        texts.fill("0"); // fields no calculation may read
    }
    std::string ReadField(Control control) override {
        ++reads;
        return texts[Index(control)];
    }
    void WriteField(Control control, std::string_view text) override {
        writes.emplace_back(control, std::string(text));
    }
    void Set(Control control, std::string text) { texts[Index(control)] = std::move(text); }

private:
    static std::size_t Index(Control control) { return ControlIndex(control); }
};

// The row of the core's table by its name; the fixed and steered cases below
// are those of one calculation each.
const Calculation& Row(std::string_view name) {
    const Calculation* row = FindCalculation(name);
    if (row == nullptr) throw std::logic_error("no calculation " + std::string(name));
    return *row;
}

struct CoreOutcome {
    CalculationFault fault = CalculationFault::None;
    std::size_t reads = 0;
    Real80 value;
};

CoreOutcome RunCore(const Calculation& calculation, const TextFields& input) {
    TextFields fields = input;
    fields.reads = 0;
    CoreOutcome outcome;
    try {
        outcome.value = calculation.compute(fields);
    } catch (const EConvertError&) {
        outcome.fault = CalculationFault::Convert;
    } catch (const EZeroDivide&) {
        outcome.fault = CalculationFault::ZeroDivide;
    } catch (const EInvalidOp&) {
        outcome.fault = CalculationFault::InvalidOp;
    } catch (const EOverflow&) {
        outcome.fault = CalculationFault::Overflow;
    }
    outcome.reads = fields.reads;
    EXPECT_TRUE(fields.writes.empty()) << calculation.name << "'s step wrote a field";
    return outcome;
}

#if defined(STVOR_HAVE_X87)

std::string DescribeInputs(const Calculation& calculation, const TextFields& fields) {
    std::string text(calculation.name);
    for (const Operand& input : calculation.inputs) {
        text += ' ';
        text.append(input.role);
        text += "='";
        text += fields.texts[ControlIndex(input.control)];
        text += '\'';
    }
    return text;
}

x87::CalculationOutcome RunX87(const Calculation& calculation, const TextFields& input) {
    TextFields fields = input;
    return x87::StepsOnX87(calculation.name)(fields);
}

// The core's step and the x87 steps agree on the readings, the fault and the
// bits; and the calculation itself writes the text of those bits, once.
::testing::AssertionResult SameAsX87(const Calculation& calculation, const TextFields& fields) {
    const CoreOutcome core = RunCore(calculation, fields);
    const x87::CalculationOutcome unit = RunX87(calculation, fields);
    if (core.fault != unit.fault || core.reads != unit.reads ||
        (core.fault == CalculationFault::None && !(core.value == unit.value))) {
        auto failure = ::testing::AssertionFailure()
                       << DescribeInputs(calculation, fields)
                       << "\n  core: " << x87::CalculationFaultName(core.fault) << " after "
                       << core.reads << " readings";
        if (core.fault == CalculationFault::None) failure << ", " << Describe(core.value);
        failure << "\n  x87:  " << x87::CalculationFaultName(unit.fault) << " after " << unit.reads
                << " readings";
        if (unit.fault == CalculationFault::None) failure << ", " << Describe(unit.value);
        return failure;
    }
    if (unit.fault == CalculationFault::None) {
        TextFields written = fields;
        calculation.run(written);
        const std::string text(FormatResult(unit.value).View());
        if (written.writes.size() != 1 || written.writes[0].first != calculation.result ||
            written.writes[0].second != text) {
            return ::testing::AssertionFailure() << DescribeInputs(calculation, fields)
                                                 << ": not the one write of '" << text << "'";
        }
    }
    return ::testing::AssertionSuccess();
}

#endif

class CalculationsDifferential : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(STVOR_HAVE_X87)
        GTEST_SKIP() << "this host has no x87 unit to compare with";
#endif
    }
    const ScopedDecimalMark mark_{'.'};
};

#if defined(STVOR_HAVE_X87)
#define EXPECT_SAME_AS_X87(calculation, fields) EXPECT_TRUE(SameAsX87(calculation, fields))
#else
#define EXPECT_SAME_AS_X87(calculation, fields) ((void)(calculation), (void)(fields))
#endif

// The texts of a calculation's inputs, in the order of its row.
TextFields FieldsOf(const Calculation& calculation, std::vector<std::string> texts) {
    TextFields fields;
    EXPECT_EQ(texts.size(), calculation.inputs.size()) << calculation.name;
    for (std::size_t i = 0; i < texts.size() && i < calculation.inputs.size(); ++i)
        fields.Set(calculation.inputs[i].control, std::move(texts[i]));
    return fields;
}

TextFields SpacingFields(std::string range, std::string angle, std::string deviation) {
    return FieldsOf(Row("spacing"), {std::move(range), std::move(angle), std::move(deviation)});
}

TextFields AngleFields(std::string rear, std::string eye, std::string distance, std::string front,
                       std::string spacing) {
    return FieldsOf(Row("angle"), {std::move(rear), std::move(eye), std::move(distance),
                                   std::move(front), std::move(spacing)});
}

// Every row of the table has its steps on the unit to be compared with.
TEST(CalculationBits, EveryCalculationHasItsX87Steps) {
    for (const Calculation& calculation : Calculations()) {
        EXPECT_FALSE(x87::ReadingOrder(calculation.name).empty()) << calculation.name;
#if defined(STVOR_HAVE_X87)
        EXPECT_NE(x87::StepsOnX87(calculation.name), nullptr) << calculation.name;
#endif
    }
}

// ---------------------------------------------------------------------------
// Fixed cases: where a change of grouping showed in the text or the fault,
// with the text the unit's steps give, so that each stands even without one.

struct FixedSpacingCase {
    const char* why;
    const char* range;
    const char* angle;
    const char* deviation;
    CalculationFault fault;
    const char* text; // without a fault
};

const FixedSpacingCase kFixedSpacingCases[] = {
    {"p * 3.44 / alpha is exactly D: the divisor is zero", "24", "3.44", "24",
     CalculationFault::ZeroDivide, nullptr},
    {"p * (3.44 / alpha) against (p * 3.44) / alpha, in the shown digit", "3974.9", "2.84",
     "1.18793332487321316481e4", CalculationFault::None, "1517.1"},
    {"D * D / x against D * (D / x), in the shown digit", "68.1", "1.5", "1.02830885445140670466e2",
     CalculationFault::None, "27.7"},
    {"D * D underflows to zero and the divisor is zero: 0 / 0", "1e-4000", "3.44", "1e-4000",
     CalculationFault::InvalidOp, nullptr},
    {"D * D overflows in the first step", "1.1e2466", "3", "100", CalculationFault::Overflow,
     nullptr},
    {"the largest D whose square is finite", "1.090748135619415929e2466", "3", "100",
     CalculationFault::None, "-1.090748136E2466"},
};

// The faults and texts hold on every host; the bits where there is an x87.
TEST(CalculationBits, FixedMarkSpacingCases) {
    const ScopedDecimalMark mark('.');
    for (const FixedSpacingCase& c : kFixedSpacingCases) {
        SCOPED_TRACE(c.why);
        const TextFields fields = SpacingFields(c.range, c.angle, c.deviation);
        const CoreOutcome core = RunCore(Row("spacing"), fields);
        EXPECT_EQ(core.fault, c.fault) << x87::CalculationFaultName(core.fault);
        if (c.text != nullptr && core.fault == CalculationFault::None) {
            EXPECT_EQ(FormatResult(core.value).View(), c.text);
        }
        EXPECT_SAME_AS_X87(Row("spacing"), fields);
    }
}

struct FixedAngleCase {
    const char* why;
    const char* rear;
    const char* eye;
    const char* distance;
    const char* front;
    const char* spacing;
    CalculationFault fault;
    const char* text;
};

const FixedAngleCase kFixedAngleCases[] = {
    {"texts at start after the mark spacing", "50", "20", "30", "20", "10.6",
     CalculationFault::None, "0.2"},
    {"the last difference cancels: (w - d * 0.063) * 3.44 is exactly zero", "20", "20", "5", "20",
     "0", CalculationFault::None, "0.0"},
    {"(w - d * 0.063) * 3.44 against w * 3.44 - d * 0.063 * 3.44: only the second overflows", "0",
     "0", "1", "-3.5e4931", "1e4931", CalculationFault::None, "1.182328E4932"},
    {"d + X is exactly zero", "50", "20", "30", "20", "-30", CalculationFault::ZeroDivide, nullptr},
    {"X is zero and h = e: 0 / 0 in the seventh step", "50", "20", "0", "20", "10.6",
     CalculationFault::InvalidOp, nullptr},
};

TEST(CalculationBits, FixedVerticalAngleCases) {
    const ScopedDecimalMark mark('.');
    for (const FixedAngleCase& c : kFixedAngleCases) {
        SCOPED_TRACE(c.why);
        const TextFields fields = AngleFields(c.rear, c.eye, c.distance, c.front, c.spacing);
        const CoreOutcome core = RunCore(Row("angle"), fields);
        EXPECT_EQ(core.fault, c.fault) << x87::CalculationFaultName(core.fault);
        if (c.text != nullptr && core.fault == CalculationFault::None) {
            EXPECT_EQ(FormatResult(core.value).View(), c.text);
        }
        EXPECT_SAME_AS_X87(Row("angle"), fields);
    }
}

// ---------------------------------------------------------------------------
// Random and steered texts.

// A decimal text of `digits` random significant digits (the first not 0)
// with the decimal point somewhere among them and an exponent in [low, high].
std::string RandomNumberText(std::mt19937_64& random, int low, int high, bool allowNegative) {
    const int digits = 1 + static_cast<int>(random() % 21);
    std::string text;
    if (allowNegative && random() % 4 == 0) text += '-';
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int i = 0; i < digits; ++i) {
        if (i == point) text += '.';
        text += static_cast<char>((i == 0 ? '1' + random() % 9 : '0' + random() % 10));
    }
    const int exponent = low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    if (exponent != 0) {
        text += 'e';
        text += std::to_string(exponent);
    }
    return text;
}

// The everyday magnitudes of a leading line, or anywhere in the range.
std::string RandomOperand(std::mt19937_64& random) {
    switch (random() % 8) {
    case 0: return RandomNumberText(random, -4950, 4930, true);
    case 1: return RandomNumberText(random, -30, 30, true);
    case 2: return std::to_string(random() % 200); // a whole number
    default: return RandomNumberText(random, -2, 3, true);
    }
}

// A text that reads as a number within a few units in the last place of `v`
// (finite, nonzero), seventeen or eighteen digits; a steered operand need not
// be exact, only close.
std::string TextNear(Real80 v) {
    unsigned flags = 0;
    const bool negative = v.Sign();
    const Real80 magnitude = negative ? -v : v;
    const int e = static_cast<int>(magnitude.ExponentField()) - 16383;
    const int p = ((e * 19728) >> 16) + 1;
    if (17 - p > kMaxDecimalScale || 17 - p < -kMaxDecimalScale) return "0";
    const Real80 scaled = ScaleByPowerOfTen(magnitude, 17 - p, flags);
    const int64_t digits = masked::ToInt64(scaled, flags);
    std::string text = negative ? "-" : "";
    text += std::to_string(digits);
    text += 'e';
    text += std::to_string(p - 17);
    return text;
}

std::string Negated(const std::string& text) {
    std::string negated = "-";
    negated += text;
    return negated;
}

// The last digits of a text changed at random, or left.
std::string Nudged(std::mt19937_64& random, std::string text) {
    const std::size_t e = text.find('e');
    const std::size_t last = (e == std::string::npos ? text.size() : e) - 1;
    if (random() % 3 != 0 && text[last] >= '0' && text[last] <= '9')
        text[last] = static_cast<char>('0' + random() % 10);
    return text;
}

// Mark spacing, steered: a result near a tie of its shown digit (the
// deviation solved for a spacing of n + 0.05), a divisor near zero (D near
// p * 3.44 / alpha) and squares near the ends of the range.
TextFields SteeredSpacing(std::mt19937_64& random) {
    const std::string angle = RandomNumberText(random, -1, 1, false);
    switch (random() % 4) {
    case 0: {
        // p = (D * D / d + D) * alpha / 3.44 for d = n + 0.05.
        const std::string range = RandomNumberText(random, 0, 3, false);
        const Real80 spacing =
            ReadNumber(std::to_string(random() % 5000) + '.' + std::to_string(random() % 10) + '5');
        const Real80 d = ReadNumber(range), a = ReadNumber(angle);
        const Real80 deviation = (d * d / spacing + d) * a / ReadNumber("3.44");
        return SpacingFields(range, angle, Nudged(random, TextNear(deviation)));
    }
    case 1: {
        // D = p * (3.44 / alpha), nearly or exactly.
        const std::string deviation = RandomNumberText(random, -1, 4, false);
        const Real80 lateral = ReadNumber(deviation) * (ReadNumber("3.44") / ReadNumber(angle));
        return SpacingFields(Nudged(random, TextNear(lateral)), angle, deviation);
    }
    case 2: {
        // D * D near the largest finite value, or below the smallest.
        const bool large = random() % 2 == 0;
        const std::string range = (large ? "1.09074813561941" : "1.8336") +
                                  std::to_string(random() % 100000) + (large ? "e2466" : "e-2466");
        return SpacingFields(range, angle, RandomNumberText(random, -2466, 2466, true));
    }
    default: {
        // Operands in the denormal range: products underflow to zero, and
        // with p * 3.44 / alpha equal to D the last step is 0 / 0.
        const std::string range = RandomNumberText(random, -4950, -2400, true);
        if (random() % 2 == 0) return SpacingFields(range, "3.44", range);
        return SpacingFields(range, angle, RandomNumberText(random, -4950, -2400, true));
    }
    }
}

// A number within a factor of ten of the largest finite one, either sign.
std::string NearTheTop(std::mt19937_64& random) {
    std::string text = random() % 2 == 0 ? "" : "-";
    if (random() % 8 == 0) return text + "1.18973149535723176502e4932"; // the largest
    text += std::to_string(1 + random() % 9) + ".";
    for (auto i = static_cast<unsigned>(random() % 18); i > 0; --i)
        text += static_cast<char>('0' + random() % 10);
    return text + "e4931";
}

// Vertical angle, steered: a last difference near cancellation (h solved so
// that w is near d * 0.063), d + X and X near zero, heights near the ends of
// the range.
TextFields SteeredAngle(std::mt19937_64& random) {
    const std::string rear = RandomNumberText(random, 0, 2, false);
    const std::string eye = RandomNumberText(random, 0, 1, false);
    const std::string distance = RandomNumberText(random, -1, 2, false);
    const std::string spacing = RandomNumberText(random, -1, 1, false);
    const Real80 h = ReadNumber(rear), e = ReadNumber(eye), x = ReadNumber(distance),
                 d = ReadNumber(spacing);
    switch (random() % 4) {
    case 0: {
        // (h - e) / X = u - d * 0.063 (+ a tie of the shown digit, now and then).
        const Real80 u = (h - e) / (d + x);
        Real80 target = u - d * ReadNumber("0.063");
        if (random() % 2 == 0) target = target - ReadNumber("0.05") / ReadNumber("3.44");
        const Real80 front = e + x * target;
        return AngleFields(rear, eye, distance, Nudged(random, TextNear(front)), spacing);
    }
    case 1: {
        // d near -X: the first divisor near zero.
        return AngleFields(rear, eye, distance, RandomNumberText(random, 0, 1, false),
                           Nudged(random, Negated(TextNear(x))));
    }
    case 2: {
        // X near zero, or a denormal.
        const std::string tiny = RandomNumberText(random, -4950, -4900, random() % 2 == 0);
        return AngleFields(rear, eye, random() % 2 == 0 ? tiny : "0",
                           random() % 2 == 0 ? eye : RandomNumberText(random, 0, 1, false),
                           spacing);
    }
    default: {
        // Heights near the largest finite value: the rises and the last
        // product at the edge of overflow.
        return AngleFields(NearTheTop(random), NearTheTop(random), distance, NearTheTop(random),
                           spacing);
    }
    }
}

constexpr int kRandomCases = 20000;

// Every calculation of the table, each with a seed of its own.
TEST_F(CalculationsDifferential, RandomTexts) {
    unsigned seed = 11;
    for (const Calculation& calculation : Calculations()) {
        SCOPED_TRACE(calculation.name);
        std::mt19937_64 random(seed++);
        for (int trial = 0; trial < kRandomCases; ++trial) {
            TextFields fields;
            for (const Operand& input : calculation.inputs)
                fields.Set(input.control, RandomOperand(random));
            EXPECT_SAME_AS_X87(calculation, fields);
            if (HasFailure()) return;
        }
    }
}

TEST_F(CalculationsDifferential, SteeredMarkSpacing) {
    std::mt19937_64 random(13);
    for (int trial = 0; trial < kRandomCases; ++trial) {
        TextFields fields;
        try {
            fields = SteeredSpacing(random);
        } catch (const Exception&) {
            continue; // the steering's own arithmetic left the range
        }
        EXPECT_SAME_AS_X87(Row("spacing"), fields);
        if (HasFailure()) break;
    }
}

TEST_F(CalculationsDifferential, SteeredVerticalAngle) {
    std::mt19937_64 random(14);
    for (int trial = 0; trial < kRandomCases; ++trial) {
        TextFields fields;
        try {
            fields = SteeredAngle(random);
        } catch (const Exception&) {
            continue;
        }
        EXPECT_SAME_AS_X87(Row("angle"), fields);
        if (HasFailure()) break;
    }
}

} // namespace
