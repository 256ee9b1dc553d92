// Conversions between the texts of the window's fields and numbers: the integer
// syntax of the input fields, and the texts of the count and area fields.
// Only ASCII characters have a meaning; every other byte is invalid in a number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mcarea {

// The value of a field text: optional spaces, one optional sign, then decimal
// digits or a hexadecimal number ("$1F", "x1f", "0x1F"), and nothing after it.
// Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t ParseIntegerField(std::string_view text);

// The decimal text of n: no spaces, no grouping, "-" in front when negative.
std::string FormatCount(std::int32_t n);

// The fixed-point text of x with three decimals, right-aligned in at least
// eight characters, rounded half-up on its 18-digit decimal form.
std::string FormatArea(double x);

}  // namespace mcarea
