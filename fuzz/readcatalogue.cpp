// Catalogue::Read on any bytes: the reader of the compiled catalogue that
// the programs find beside themselves. It takes the bytes or refuses them,
// and a catalogue it takes answers every lookup with well-formed UTF-8 and
// every count with one of its plural forms, for any key (the input's own
// first bytes among them).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "formats/catalogue.h"
#include "formats/utf8.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckText(const std::optional<std::string>& text) {
  if (text) Check(mcarea::formats::ValidUtf8(*text) == *text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto catalogue = mcarea::formats::Catalogue::Read(bytes);
  if (!catalogue) return 0;
  for (const char* context : {"lesson", "studies", "chart", "picture", "panel", ""}) {
    for (const std::string_view source :
         {std::string_view("exact area:"), std::string_view(), bytes.substr(16, 8)}) {
      for (std::size_t form = 0; form < 4; ++form) {
        CheckText(catalogue->Find(context, source, {}, form));
        CheckText(catalogue->Find(context, source, "%n point", form));
      }
    }
  }
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{21}, std::int64_t{1000000},
                         std::int64_t{2147483647}, std::int64_t{-5}})
    Check(catalogue->PluralForm(n) < 256);
  return 0;
}
