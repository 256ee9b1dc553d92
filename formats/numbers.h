// How numbers are written: the shortest text that reads back, for CSV and
// JSON, and the fixed decimals that people read in the lines and tables.
// Every text is the same in any locale.
#pragma once

#include <string>

namespace mcarea::formats {

// The shortest decimal text that reads back as the same double, and as a
// double rather than an integer: a whole number keeps a decimal ("256.0",
// "-0.0"), so that a column of doubles stays one of doubles in any run.
std::string ShortestText(double value);
// The same text by printf and strtod, for a standard library without
// std::to_chars for double.
std::string ShortestTextByPrintf(double value);

// The value with this many decimals ("35.666667"), and with a sign always
// ("+1.709333", "-0.041707").
std::string FixedText(double value, int decimals = 6);
std::string SignedText(double value);

// A share as a percentage with one decimal: 0.95 is "95.0%".
std::string PercentText(double share);

// An area or an interval's end in square units, with six decimals, or more
// for small values so that six significant digits show.
std::string SquareUnits(long double value);

}  // namespace mcarea::formats
