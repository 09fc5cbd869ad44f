// The full-stop rule of the fault message, for the endings that no message
// of the core has but a future one may.
#include "FaultText.h"
#include <gtest/gtest.h>

namespace stvor::cli {
namespace {

TEST(FaultText, AppendsAFullStopOnlyAfterAByteAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"", ""},                                  // nothing to end
        {"value", "value."},                       // a letter
        {"got 2", "got 2."},                       // a digit
        {"note:", "note:."},                       // ':' lies above '.'
        {"why?", "why?."},                         // so does '?'
        {"a/b", "a/b."},                           // '/' is the first byte above '.'
        {"done.", "done."},                        // already a full stop
        {"trailing ", "trailing "},                // a blank
        {"(x)", "(x)"},                            // a parenthesis
        {"a,", "a,"},                              // a comma
        {"a-", "a-"},                              // a hyphen
        {"stop!", "stop!"},                        // an exclamation mark
        {"\xE7\xED\xE0\xEA", "\xE7\xED\xE0\xEA."}, // Cyrillic in the 8-bit code page
    };
    for (const auto& c : cases) {
        std::string out = "> ";
        AppendFaultText(out, c.message);
        EXPECT_EQ(out, std::string("> ") + c.shown) << c.message;
    }
}

} // namespace
} // namespace stvor::cli
