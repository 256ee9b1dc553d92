/*
 * Turns values into JSON text and strings them together. Each Add overload words its value and
 * passes it to Member, which alone appends to the object's text; keys and string values go through
 * Quote on the way. The closing brace is added only by Text(), to a copy, so members can still
 * follow.
 */
#include "formats/jsonobject.h"

#include <cmath>

#include "formats/numbers.h"
#include "formats/utf8.h"

namespace mcarea::formats {

std::string JsonObject::Quote(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xFu];
    } else if (c >= 0x80) {
      const std::size_t length = Utf8Length(text.substr(i));
      if (length == 0) {
        // Only one byte is given up, so reading resumes at the very next one.
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

JsonObject& JsonObject::Member(std::string_view key, std::string_view json) {
  // The text starts as "{", so a length above 1 means a member is already there. Keys are not
  // checked for duplicates.
  if (text_.size() > 1) text_ += ',';
  text_ += Quote(key);
  text_ += ':';
  text_ += json;
  return *this;
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view value) {
  return Member(key, Quote(value));
}

JsonObject& JsonObject::Add(std::string_view key, std::int64_t value) {
  return Member(key, std::to_string(value));
}

JsonObject& JsonObject::Add(std::string_view key, double value) {
  if (!std::isfinite(value)) return AddNull(key);
  return Member(key, ShortestText(value));
}

JsonObject& JsonObject::Add(std::string_view key, bool value) {
  return Member(key, value ? "true" : "false");
}

JsonObject& JsonObject::AddNull(std::string_view key) {
  return Member(key, "null");
}

}  // namespace mcarea::formats
