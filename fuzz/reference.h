// What the field texts and the area must come to, written out plainly for the
// fuzz targets to compare the core against, and how a target reports a broken
// property. Shares no code with core/: a fault there must not hide itself here.
// The area's reference, shared with the tests, is in tests/support.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "support/nativearea.h"

namespace mcarea::fuzz {

using testing::kNativeExtended;
using testing::NativeArea;
using testing::NativeAreaText;

// Bytes as a C string literal would show them, so that spaces, NULs and
// non-ASCII bytes can be told apart in a report.
inline std::string Quoted(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", u);
      out += escape;
    }
  }
  return out + "\"";
}

// Reports the property and stops, so that libFuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "\n*** broken property: %s\n", what.c_str());
  std::abort();
}

inline std::string InvalidIntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

// The value of a field text, or nothing when it is not a valid integer:
// spaces, one sign, then decimal digits or "$", "x", "X", "0x", "0X" and hex
// digits, and nothing after them. Leading zeros never count; beyond them a
// decimal number may have ten digits and must fit the signed range, a hex
// number may have eight and is a 32-bit pattern, negated modulo 2^32.
inline std::optional<std::int32_t> FieldValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string_view digits = text.substr(i);
  bool hex = false;
  if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
    hex = true;
    digits.remove_prefix(1);
  } else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    hex = true;
    digits.remove_prefix(2);
  }
  if (digits.empty()) return std::nullopt;
  if (digits.find_first_not_of(hex ? "0123456789ABCDEFabcdef" : "0123456789") !=
      std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  const std::string_view significant = digits.substr(first);
  if (significant.size() > (hex ? 8U : 10U)) return std::nullopt;
  std::uint64_t magnitude = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), magnitude,
                  hex ? 16 : 10);
  if (!hex && magnitude > (negative ? 2147483648U : 2147483647U)) return std::nullopt;
  const auto pattern = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0U - pattern : pattern);
}

}  // namespace mcarea::fuzz
