// The build's own Russian catalogue made the process's language for as long
// as a test holds it, and English again after.
#pragma once

#include <optional>

#include "formats/catalogue.h"
#include "formats/language.h"

namespace mcarea::testing {

class RussianTexts final {
 public:
  RussianTexts() : catalogue_(formats::ReadCatalogueFile(MCAREA_RUSSIAN_CATALOGUE)) {
    formats::UseCatalogue(catalogue_ ? &*catalogue_ : nullptr);
  }
  ~RussianTexts() { formats::UseCatalogue(nullptr); }
  RussianTexts(const RussianTexts&) = delete;
  RussianTexts& operator=(const RussianTexts&) = delete;

  const formats::Catalogue* Catalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }

 private:
  std::optional<formats::Catalogue> catalogue_;
};

}  // namespace mcarea::testing
