// The language of the lesson's texts, chosen once as a program starts: the
// locale's language by POSIX's order of its variables, and the catalogue
// found beside the program. Apart from catalogue.h, which the page has too,
// since the page reads neither files nor the environment. English when the language is not one
// there is a catalogue for, or when the catalogue is missing or unreadable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/catalogue.h"

namespace mcarea::formats {

// The catalogue's file for a language, relative to the program's folder:
// "../share/mcarea/translations/mcarea_ru.qm", the same in the build tree
// as installed; empty where CatalogueName is.
std::string CatalogueFileFor(std::string_view language);

// The catalogue in the file at `path`, or none when it cannot be read or is
// not a catalogue.
std::optional<Catalogue> ReadCatalogueFile(const std::string& path);

// Reads the environment and the program's own path (/proc/self/exe) and
// makes the process's texts that language's. To be called before any
// thread starts.
void ChooseLanguageAtStart();

}  // namespace mcarea::formats
