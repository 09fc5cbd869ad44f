// The x87 unit as the benchmarks' anchor: a Real80 and a long double hold the
// same ten bytes on x86 hosts (LongDouble.h), so the two can be compared bit
// for bit.
#pragma once

#include "LongDouble.h"
#include "Real80.h"

#define STVOR_BENCH_HAS_X87 STVOR_LONG_DOUBLE_IS_X87
