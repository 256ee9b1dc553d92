#include "formats/language.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace mcarea::formats {
namespace {

// Where the installed tree and the build tree keep the catalogues, from the
// folder that holds the programs (bin/).
constexpr const char* kCatalogueFolder = MCAREA_CATALOGUE_FOLDER;

std::string ProgramFolder() {
  std::string program(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) return {};
  program.resize(static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

}  // namespace

std::string CatalogueFileFor(std::string_view language) {
  const std::string name = CatalogueName(language);
  return name.empty() ? name : kCatalogueFolder + name;
}

std::optional<Catalogue> ReadCatalogueFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return Catalogue::Read(bytes);
}

void ChooseLanguageAtStart() {
  const std::string file = CatalogueFileFor(
      LocaleLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
  if (file.empty()) return;
  const std::string folder = ProgramFolder();
  if (folder.empty()) return;
  // Kept for the whole run: every text of every thread refers to it.
  static const std::optional<Catalogue> catalogue = ReadCatalogueFile(folder + file);
  if (catalogue) UseCatalogue(&*catalogue);
}

}  // namespace mcarea::formats
