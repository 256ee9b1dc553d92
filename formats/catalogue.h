// Catalogue: the lesson's words in another language, read from the compiled
// catalogue that Qt's lrelease writes (.qm), by our own small reader: the
// runner, the 32-bit build and the page have no Qt to read it with. Also the
// one process-wide choice of language and the markers that lupdate finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace mcarea::formats {

// A text of the lesson: the area it belongs to (lupdate's context) and its
// English wording, which is also its key in the catalogue.
struct Text {
  const char* context;
  const char* source;
};

// A text that words a count, %n: the English plural form is the key and the
// English singular is its disambiguation (so Linguist shows it to the
// translator), since without a catalogue English still says "1 point".
struct PluralText {
  const char* context;
  const char* source;
  const char* one;
};

// The markers that lupdate is told to read as QT_TRANSLATE_NOOP and
// QT_TRANSLATE_N_NOOP (CONTRIBUTING.md has the command).
#define MCAREA_TR(context, source) (::mcarea::formats::Text{context, source})
#define MCAREA_TR_N(context, plural, singular) \
  (::mcarea::formats::PluralText{context, plural, singular})

// For the code that words a lesson, which runs once a press: compiled for
// size, since the page's first load is counted in bytes (only clang, which
// builds the page, has the attribute).
#if defined(__clang__)
#define MCAREA_WORDING [[clang::minsize]]
#else
#define MCAREA_WORDING
#endif

class Catalogue final {
 public:
  // The catalogue in `qm`, or none when the bytes are not one lrelease
  // wrote (no magic, a block or a message cut short, a text that is not
  // UTF-16, plural rules that cannot be evaluated).
  static std::optional<Catalogue> Read(std::string_view qm);

  // The translation of a message, its plural form `form` (the last it has
  // if it has fewer), or none; by the disambiguation, or without it where
  // the catalogue has none.
  std::optional<std::string> Find(std::string_view context, std::string_view source,
                                  std::string_view comment = {}, std::size_t form = 0) const;

  // Which of a plural message's forms words the count n, by the language's
  // rules as lrelease compiled them.
  std::size_t PluralForm(std::int64_t n) const;

 private:
  // The messages as lrelease wrote them, read again at each lookup: a
  // lesson looks up a few dozen texts, and the page carries less code so.
  std::string messages_;
  std::string rules_;
};

// The language part of the locale that messages are in: LC_ALL, else
// LC_MESSAGES, else LANG, the first that is set and not empty; "ru" of
// "ru_RU.UTF-8", and of a browser's "ru-RU". Null arguments are unset
// variables.
std::string LocaleLanguage(const char* lc_all, const char* lc_messages, const char* lang);

// The name of a language's catalogue, "mcarea_ru.qm"; empty for English and
// for a language without one.
std::string CatalogueName(std::string_view language);

// The process's language: the catalogue its texts are translated by, or
// null for English. Chosen once at the start, before any thread; the
// catalogue outlives every use.
void UseCatalogue(const Catalogue* catalogue);
const Catalogue* CurrentCatalogue();

// The text in the process's language; a plural one with %n filled in.
std::string Tr(const Text& text);
std::string Tr(const PluralText& text, std::int64_t n);

// The text with %1 ... %9 replaced by the arguments, in one pass, so that an
// argument that holds a % stays as it is.
std::string Arg(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace mcarea::formats
