// Tables for spreadsheets and scripts: comma-separated values as RFC 4180
// has them, records ended by CR LF.
#pragma once

#include "Commands.h"
#include <cstdio>
#include <string>
#include <string_view>

namespace stvor::cli {

inline constexpr std::string_view kCsvRecordEnd = "\r\n";

// Makes `out` write bytes as they are: on Windows a text stream would turn
// each record's CR LF into CR CR LF. Nothing to do elsewhere.
void WriteCsvBytesAsTheyAre(std::FILE* out);

// Appends `field` as one CSV field: as it stands, or between double quotes
// (each quote inside doubled) when it holds a comma, a double quote, a CR or
// a LF. So a number written with a decimal comma is quoted and still reads
// back as one field.
void AppendCsvField(std::string& out, std::string_view field);

// The header record of `command`'s table: its operands in the order they are
// given, lower case, then "result" and "status"; with its record end.
void AppendCsvHeader(std::string& out, const Command& command);

} // namespace stvor::cli
