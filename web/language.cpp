// The lesson's language in a module of the page (the studies', the lesson
// panel's), from the
// catalogue that the programs read (i18n/): each module has its own copy of
// the texts, so the worker of each sets it on its module.
//   CatalogueFor(tag)             tag: the browser's navigator.language; the
//                                 site's file of that language's catalogue,
//                                 "mcarea_ru.qm" for "ru", "ru-RU", ..., or
//                                 "" for English
//   SetLanguage(tag, catalogue)   catalogue: that file's bytes (a
//                                 Uint8Array; empty for none); a readable
//                                 one makes the texts that language's,
//                                 anything else English; answers "ru" or
//                                 "en"
//   Translate(context, source)    the text in that language
//   TranslatePlural(context, plural, singular, n)
//                                 the text that words the count n, %n filled
//                                 in; the English plural is the key, the
//                                 singular is English's n = 1
// The caller fills %1, %2, ... itself. Every text asked for must be in
// i18n/mcarea_ru.ts: scripts/translations finds these calls in the page's
// JavaScript.
#include "formats/language.h"

#include <emscripten/bind.h>

#include <cstdint>
#include <optional>
#include <string>

#include "formats/catalogue.h"

namespace mcarea {
namespace {

std::optional<formats::Catalogue>& ModuleCatalogue() {
  static std::optional<formats::Catalogue> catalogue;
  return catalogue;
}

std::string Language(const std::string& tag) {
  return formats::LocaleLanguage(tag.c_str(), nullptr, nullptr);
}

std::string CatalogueFor(const std::string& tag) {
  return formats::CatalogueName(Language(tag));
}

std::string SetLanguage(const std::string& tag, const std::string& catalogue) {
  formats::UseCatalogue(nullptr);
  std::optional<formats::Catalogue>& kept = ModuleCatalogue();
  kept.reset();
  if (!CatalogueFor(tag).empty()) kept = formats::Catalogue::Read(catalogue);
  if (kept) formats::UseCatalogue(&*kept);
  return kept ? Language(tag) : "en";
}

std::string Translate(const std::string& context, const std::string& source) {
  return formats::Tr(formats::Text{context.c_str(), source.c_str()});
}

std::string TranslatePlural(const std::string& context, const std::string& plural,
                            const std::string& singular, double n) {
  return formats::Tr(formats::PluralText{context.c_str(), plural.c_str(), singular.c_str()},
                     static_cast<std::int64_t>(n));
}

}  // namespace
}  // namespace mcarea

EMSCRIPTEN_BINDINGS(mcarea_language) {
  emscripten::function("CatalogueFor", &mcarea::CatalogueFor);
  emscripten::function("SetLanguage", &mcarea::SetLanguage);
  emscripten::function("Translate", &mcarea::Translate);
  emscripten::function("TranslatePlural", &mcarea::TranslatePlural);
}
