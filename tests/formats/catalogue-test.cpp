/*
 * Feeds hand-made bytes to Catalogue::Read, looks messages up in the result, and then checks the
 * functions that turn a locale and a catalogue into the words shown. The helpers nest: a number
 * goes into a field, fields into a message, and messages and plural rules into blocks behind the
 * magic. Tests that need the real Russian texts hold a RussianTexts object, and Tr answers in
 * English until one exists.
 */
#include "formats/catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/language.h"
#include "formats/utf8.h"
#include "support/russiantexts.h"

namespace mcarea::formats {
namespace {

using mcarea::testing::RussianTexts;

// A catalogue made by hand, as lrelease lays one out, so that each way of
// being broken can be shown on a few bytes.
std::string Word(std::uint32_t value) {
  // Big-endian, the high byte first whatever the machine's own order: 1000 becomes 00 00 03 E8.
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xFF),
          static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}
// One tag byte, a four-byte length that counts only the bytes after it, then those bytes. A field
// therefore takes five bytes more than its content.
std::string Field(char tag, const std::string& bytes) {
  return tag + Word(static_cast<std::uint32_t>(bytes.size())) + bytes;
}
// Blocks have the layout of fields; the separate name only marks the outer level in the code
// below.
std::string Block(char tag, const std::string& bytes) {
  return Field(tag, bytes);
}
// None of the sixteen bytes is zero, so the plain literal keeps its full length.
const std::string kMagic = "\x3C\xB8\x64\x18\xCA\xEF\x9C\x95\xCD\x21\x1C\xBF\x60\xA1\xBD\xDD";
// "точка" and "пиксель 𝑥" in UTF-16BE: Cyrillic and a pair of surrogates.
const std::string kPoint = std::string("\x04\x42\x04\x3E\x04\x47\x04\x3A\x04\x30", 10);
// The explicit length of 20 is needed because the space is 00 20, and a plain literal would end at
// that zero. Seven letters take 14 bytes, the space 2 and the surrogate pair 4; D835 DC65 joins to
// U+1D465.
const std::string kPixel = std::string(
    "\x04\x3F\x04\x38\x04\x3A\x04\x41\x04\x35\x04\x3B\x04\x4C"
    "\x00\x20\xD8\x35\xDC\x65",
    20);
const std::string kRussianRules = "\x11\x01\xFD\x29\x0B\xFF\x14\x02\x04\xFD\x2C\x0A\x13";

// The forms come first, in the order of their plural index, and the byte 01 closes the message.
// The comment field is written even when it is empty, with length 0.
std::string Message(const std::vector<std::string>& forms, const std::string& source,
                    const std::string& context, const std::string& comment = "") {
  std::string message;
  for (const std::string& form : forms) message += Field(3, form);
  return message + Field(8, comment) + Field(6, source) + Field(7, context) + '\x01';
}
// This function shares its name with the class. Catalogue::Read still finds the class, because a
// name before :: is looked up among types and namespaces only.
std::string Catalogue(const std::string& messages, const std::string& rules = kRussianRules) {
  return kMagic + Block('\x69', messages) + Block('\x88', rules);
}

TEST(Catalogue, FindsByContextSourceAndDisambiguation) {
  // Two messages share the source "point" and differ in context alone, so a lookup that ignored
  // the context would return the wrong text for one of them. The third has two forms, for indexes
  // 0 and 1.
  const auto catalogue = Catalogue::Read(
      Catalogue(Message({kPoint}, "point", "lesson") + Message({kPixel}, "point", "chart") +
                Message({kPoint, kPixel}, "%n points", "chart", "%n point")));
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->Find("lesson", "point"), "точка");
  EXPECT_EQ(catalogue->Find("chart", "point"), "пиксель \U0001D465");
  EXPECT_EQ(catalogue->Find("lesson", "points"), std::nullopt);
  EXPECT_EQ(catalogue->Find("picture", "point"), std::nullopt);
  // A plural form past the message's last is its last.
  EXPECT_EQ(catalogue->Find("chart", "%n points", "%n point", 0), "точка");
  EXPECT_EQ(catalogue->Find("chart", "%n points", "%n point", 1), "пиксель \U0001D465");
  EXPECT_EQ(catalogue->Find("chart", "%n points", "%n point", 2), "пиксель \U0001D465");
  // lrelease drops a disambiguation that no other message needs; where two
  // need it, each answers for its own.
  EXPECT_EQ(catalogue->Find("lesson", "point", "a disambiguation"), "точка");
  const auto two = Catalogue::Read(Catalogue(Message({kPoint}, "point", "lesson", "one") +
                                             Message({kPixel}, "point", "lesson", "other")));
  ASSERT_TRUE(two);
  EXPECT_EQ(two->Find("lesson", "point", "other"), "пиксель \U0001D465");
  EXPECT_EQ(two->Find("lesson", "point", "one"), "точка");
  // With two candidates and no disambiguation the answer is nothing, not the first of them.
  EXPECT_EQ(two->Find("lesson", "point"), std::nullopt);
}

TEST(Catalogue, RefusesWhatLreleaseDoesNotWrite) {
  const std::string good = Message({kPoint}, "point", "lesson");
  // The unbroken bytes must be accepted first; otherwise the refusals below would prove nothing
  // about the damage each case does.
  ASSERT_TRUE(Catalogue::Read(Catalogue(good)));
  std::string bad_magic = Catalogue(good);
  bad_magic[3] = 'x';
  const std::string whole = Catalogue(good);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case damages one thing. The cut in the messages keeps the 16 magic bytes, the 5 of the
  // block's head and half of the message, so the block's length promises more than is left. The
  // field longer than its message claims 5 bytes where only "po" and the end byte remain.
  const Case cases[] = {
      {"empty", ""},
      {"another magic", bad_magic},
      {"cut in the rules", whole.substr(0, whole.size() - 1)},
      {"cut in the messages", whole.substr(0, kMagic.size() + 5 + good.size() / 2)},
      {"a block longer than the file", kMagic + "\x69" + Word(1000) + good},
      {"a message without its end", Catalogue(good.substr(0, good.size() - 1))},
      {"a field longer than its message", Catalogue(Field(6, "point").substr(0, 7) + "\x01")},
      {"an odd UTF-16 length", Catalogue(Message({kPoint + "x"}, "point", "lesson"))},
      {"a lone high surrogate", Catalogue(Message({"\xD8\x35"}, "point", "lesson"))},
      {"a lone low surrogate", Catalogue(Message({"\xDC\x65\x00\x41"}, "point", "lesson"))},
      {"an unknown field", Catalogue(Field(5, "xxxx") + good)},
      {"an unknown operator", Catalogue(good, "\x05\x01")},
      {"a comparison without its operand", Catalogue(good, "\x11")},
      {"a range without its top", Catalogue(good, "\x14\x02")},
      {"rules joined by no rule separator", Catalogue(good, "\x11\x01\x42\x01")},
  };
  for (const Case& c : cases) EXPECT_FALSE(Catalogue::Read(c.bytes)) << c.what;
  // A file that cannot be opened gives an empty result, like broken bytes.
  EXPECT_FALSE(ReadCatalogueFile("/nonexistent/mcarea_ru.qm"));
}

// The build's own catalogue, as lrelease compiled it from i18n/mcarea_ru.ts:
// its plural rules are lrelease's own bytecode for Russian, not ours.
TEST(Catalogue, TheRussianPluralForms) {
  const RussianTexts russian;
  ASSERT_NE(russian.Catalogue(), nullptr);
  struct Case {
    std::int64_t n;
    std::size_t form;  // 0: 1 точка, 1: 2 точки, 2: 5 точек
  };
  // The last two digits decide before the last one: 11 and 111 end in 1 but take form 2, while 21,
  // 101 and 1001 take form 0. 12 and 112 likewise differ from 22.
  const Case cases[] = {{0, 2},   {1, 0},   {2, 1},    {4, 1},         {5, 2},  {11, 2},
                        {12, 2},  {14, 2},  {21, 0},   {22, 1},        {25, 2}, {101, 0},
                        {111, 2}, {112, 2}, {1001, 0}, {2147483647, 2}};
  for (const Case& c : cases) EXPECT_EQ(russian.Catalogue()->PluralForm(c.n), c.form) << c.n;
}

TEST(Tr, EnglishWithoutACatalogueAndRussianWithIt) {
  constexpr PluralText kOf = MCAREA_TR_N("lesson", "%1 to %2 (Wilson, %3 of %n points), %4",
                                         "%1 to %2 (Wilson, %3 of %n point), %4");
  constexpr Text kLabel = MCAREA_TR("lesson", "exact area:");
  EXPECT_EQ(Tr(kLabel), "exact area:");
  // Tr fills in %n itself and leaves %1 to %4 for Arg. English takes the singular for 1 alone, so
  // 0 and 21 both give "points".
  EXPECT_EQ(Tr(kOf, 1), "%1 to %2 (Wilson, %3 of 1 point), %4");
  EXPECT_EQ(Tr(kOf, 0), "%1 to %2 (Wilson, %3 of 0 points), %4");
  EXPECT_EQ(Tr(kOf, 21), "%1 to %2 (Wilson, %3 of 21 points), %4");

  // Created only after the English checks, since from here on Tr answers in Russian.
  const RussianTexts russian;
  EXPECT_EQ(Tr(kLabel), "точная площадь:");
  // The phrase puts the count after "из", which needs the genitive, so 2 and 22 read "точек" like
  // 5 although their plural form is a different one. 21 goes with 1.
  const std::pair<std::int64_t, const char*> counts[] = {
      {1, "1 точки"},   {2, "2 точек"},   {5, "5 точек"},   {11, "11 точек"},
      {21, "21 точки"}, {22, "22 точек"}, {25, "25 точек"}, {111, "111 точек"}};
  for (const auto& [n, words] : counts)
    EXPECT_EQ(Tr(kOf, n), std::string("от %1 до %2 (по Уилсону, %3 из ") + words + "), %4") << n;
  // A text the catalogue does not have stays English.
  EXPECT_EQ(Tr(Text{"lesson", "not a lesson text"}), "not a lesson text");
}

TEST(Arg, FillsEachPlaceholderOnce) {
  EXPECT_EQ(Arg("%1 of %2", {"5", "10"}), "5 of 10");
  EXPECT_EQ(Arg("%2, %1, %2", {"a", "b"}), "b, a, b");
  // An argument's own % stays; a placeholder without its argument stays.
  EXPECT_EQ(Arg("%1 and %2", {"%2", "x"}), "%2 and x");
  // A % without a digit after it is plain text.
  EXPECT_EQ(Arg("95% of %1, %3 %", {"N"}), "95% of N, %3 %");
}

TEST(LocaleLanguage, ByPosixPrecedence) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* language;
  };
  // The first variable that is neither null nor empty decides, even when it names C and a later
  // one names Russian. The language is what stands before "_" or "-", so "russian" stays whole.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
      {nullptr, nullptr, "ru", "ru"},
      {"", "", "ru_UA.UTF-8", "ru"},
      {nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", "ru"},
      {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", "C"},
      {"en_US.UTF-8", nullptr, "ru_RU.UTF-8", "en"},
      {"ru_RU@euro", nullptr, nullptr, "ru"},
      {"ru-RU", nullptr, nullptr, "ru"},
      {nullptr, nullptr, "russian", "russian"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocaleLanguage(c.lc_all, c.lc_messages, c.lang), c.language)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
  EXPECT_EQ(CatalogueName("ru"), "mcarea_ru.qm");
  EXPECT_EQ(CatalogueFileFor("ru"), "../share/mcarea/translations/mcarea_ru.qm");
  // Only the exact code "ru" leads to a file; longer names that begin with it give an empty path,
  // as English does.
  for (const char* english : {"", "en", "C", "POSIX", "russian", "rus"})
    EXPECT_EQ(CatalogueFileFor(english), "") << english;
}

// Counting bytes would give 12 for the Russian word and 9 for the last text, whose multiplication
// sign takes two.
TEST(TextWidth, CodePointsNotBytes) {
  EXPECT_EQ(TextWidth(""), 0u);
  EXPECT_EQ(TextWidth("count"), 5u);
  EXPECT_EQ(TextWidth("оценка"), 6u);
  EXPECT_EQ(TextWidth("256 \u00D7 65"), 8u);
}

}  // namespace
}  // namespace mcarea::formats
