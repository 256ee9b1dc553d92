// ParseIntegerField on any bytes: it either gives the value that the field
// syntax assigns, whose decimal text parses back to it, or fails with
// EConvertError naming the whole text. Field texts never hold a NUL, but the
// function takes a length rather than a C string, so NULs and every other byte
// stay in the input: the message must carry them all, unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/exceptions.h"
#include "core/fieldtext.h"
#include "reference.h"

namespace {

using mcarea::fuzz::Broken;
using mcarea::fuzz::Quoted;

// The value, or nothing with the failure's message in message.
std::optional<std::int32_t> Parse(const std::string& text, std::string& message) {
  try {
    return mcarea::ParseIntegerField(text);
  } catch (const mcarea::EConvertError& failure) {
    message = failure.Message();
    return std::nullopt;
  } catch (const std::exception& failure) {
    Broken("ParseIntegerField(" + Quoted(text) +
           ") threw something other than EConvertError: " + failure.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = mcarea::fuzz::FieldValue(text);
  std::string message;
  const std::optional<std::int32_t> value = Parse(text, message);

  if (!value) {
    if (expected) {
      Broken("ParseIntegerField(" + Quoted(text) + ") failed, expected " +
             std::to_string(*expected));
    }
    if (message != mcarea::fuzz::InvalidIntegerMessage(text)) {
      Broken("ParseIntegerField(" + Quoted(text) + ") failed with " + Quoted(message));
    }
    return 0;
  }
  if (!expected || *value != *expected) {
    Broken("ParseIntegerField(" + Quoted(text) + ") gave " + std::to_string(*value) +
           ", expected " + (expected ? std::to_string(*expected) : "a failure"));
  }

  const std::string decimal = mcarea::FormatCount(*value);
  if (decimal != std::to_string(*value)) {
    Broken("FormatCount(" + std::to_string(*value) + ") gave " + Quoted(decimal));
  }
  std::string ignored;
  if (Parse(decimal, ignored) != value) {
    Broken("the count text " + Quoted(decimal) + " does not parse back to " +
           std::to_string(*value));
  }
  return 0;
}
