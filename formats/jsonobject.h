// JsonObject: builds one JSON object on a single line, members in the order
// they are added. Strings are escaped, and bytes that are not UTF-8 become
// U+FFFD, so the output is valid JSON whatever a field text holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mcarea::formats {

class JsonObject final {
 public:
  JsonObject() = default;

  JsonObject& Add(std::string_view key, std::string_view value);
  JsonObject& Add(std::string_view key, const char* value) {
    return Add(key, std::string_view(value));
  }
  JsonObject& Add(std::string_view key, std::int64_t value);
  JsonObject& Add(std::string_view key, std::int32_t value) {
    return Add(key, std::int64_t{value});
  }
  // The shortest text that reads back as the same double; null for a value
  // JSON cannot hold (not a number, an infinity).
  JsonObject& Add(std::string_view key, double value);
  JsonObject& Add(std::string_view key, bool value);
  JsonObject& AddNull(std::string_view key);

  // A member that is null when the value is missing.
  template <typename T>
  JsonObject& Add(std::string_view key, const std::optional<T>& value) {
    return value ? Add(key, *value) : AddNull(key);
  }

  // The object's text, without a line end.
  std::string Text() const { return text_ + "}"; }

  // A JSON string literal, quotes included.
  static std::string Quote(std::string_view text);

 private:
  JsonObject& Member(std::string_view key, std::string_view json);

  std::string text_ = "{";
};

}  // namespace mcarea::formats
