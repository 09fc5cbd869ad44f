// Checks for the fuzz targets. A failed check prints what failed together with
// the input that made it fail, then aborts, which libFuzzer reports as a crash
// (saving the input) and the corpus replay as a failed test. Also the reading
// of a Real80 from input bytes, which the targets share.
#pragma once

#include "Real80.h"
#include "Real80Print.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace stvor::fuzz {

// The input under test, for the report of a failed check.
void SetCurrentInput(const uint8_t* data, std::size_t size);

[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

// The ten bytes at `bytes` as a Real80 stands in memory on x86: the
// significand, then sign and exponent, both little-endian on every host.
Real80 Real80FromBytes(const uint8_t* bytes);

// A value as sign, hexadecimal exponent field and significand, as the tests
// print it: 1 is "+3FFF.8000000000000000".
using stvor::Bits;

// A text with every byte outside printable ASCII as \xHH, quoted.
std::string Quoted(std::string_view text);

} // namespace stvor::fuzz

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition)) ::stvor::fuzz::Fail(#condition, detail);                                 \
    } while (false)
