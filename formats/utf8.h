// The one rule for bytes that are not UTF-8, which CSV and JSON share: each
// byte that does not start a well-formed UTF-8 sequence becomes U+FFFD, and
// well-formed sequences stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mcarea::formats {

// The length of the well-formed UTF-8 sequence at the start of text, or 0
// (also for an empty text).
std::size_t Utf8Length(std::string_view text);

// The text with U+FFFD for each byte that does not start well-formed UTF-8.
std::string ValidUtf8(std::string_view text);

// How many columns UTF-8 text takes in a fixed-width font: one a code
// point, so that Cyrillic lines up as Latin does.
std::size_t TextWidth(std::string_view text);

}  // namespace mcarea::formats
