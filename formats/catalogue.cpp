#include "formats/catalogue.h"

#include <algorithm>
#include <array>
#include <vector>

namespace mcarea::formats {
namespace {

// What lrelease writes, as Qt's QTranslator reads it: a magic number, then
// blocks of a tag byte and a 32-bit big-endian length.
constexpr std::array<unsigned char, 16> kMagic = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                                  0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
constexpr unsigned char kMessagesBlock = 0x69;
constexpr unsigned char kNumerusRulesBlock = 0x88;

// The fields of a message, each but the end followed by a 32-bit length.
constexpr unsigned char kEnd = 1;
constexpr unsigned char kTranslation = 3;  // UTF-16BE; one field a plural form
constexpr unsigned char kSourceText = 6;   // UTF-8, as the source file wrote it
constexpr unsigned char kContext = 7;
constexpr unsigned char kComment = 8;
constexpr std::uint32_t kNullString = 0xFFFFFFFF;

// The plural rules' bytecode: a comparison of n (or of n mod 10, n mod 100,
// n's leading group of three digits) with the next byte or two, joined by
// and / or; each rule that holds picks its form, the last form otherwise.
constexpr unsigned kEqual = 0x01, kLess = 0x02, kLessOrEqual = 0x03, kBetween = 0x04;
constexpr unsigned kNot = 0x08, kMod10 = 0x10, kMod100 = 0x20, kLead1000 = 0x40;
constexpr unsigned kOperatorMask = 0x07;
constexpr unsigned char kAnd = 0xFD, kOr = 0xFE, kNewRule = 0xFF;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return at_ == bytes_.size(); }
  // The next byte, not taken; only when not at the end.
  unsigned char Next() const { return static_cast<unsigned char>(bytes_[at_]); }
  std::optional<unsigned char> Byte() {
    if (AtEnd()) return std::nullopt;
    return static_cast<unsigned char>(bytes_[at_++]);
  }
  std::optional<std::uint32_t> Word() {
    if (bytes_.size() - at_ < 4) return std::nullopt;
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word = word << 8 | static_cast<unsigned char>(bytes_[at_++]);
    return word;
  }
  std::optional<std::string_view> Bytes(std::uint32_t length) {
    if (bytes_.size() - at_ < length) return std::nullopt;
    const std::string_view taken = bytes_.substr(at_, length);
    at_ += length;
    return taken;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

void AppendUtf8(char32_t code, std::string& text) {
  const auto put = [&text](unsigned value) { text += static_cast<char>(value); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | code >> 6), put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | code >> 12), put(0x80 | (code >> 6 & 0x3F)), put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | code >> 18), put(0x80 | (code >> 12 & 0x3F)), put(0x80 | (code >> 6 & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

// UTF-16BE as UTF-8; none for an odd length or a surrogate without its pair.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&bytes](std::size_t i) -> char32_t {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                 static_cast<unsigned char>(bytes[i + 1]));
  };
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t code = unit(i);
    if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 2 >= bytes.size()) return std::nullopt;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(code, text);
  }
  return text;
}

// The form that the rules pick for n, or none when they end in the middle
// of a comparison or hold an unknown operator.
std::optional<std::size_t> EvaluateRules(std::string_view rules, std::int64_t n) {
  if (rules.empty()) return 0;
  Reader code(rules);
  std::size_t form = 0;
  for (;;) {
    bool any = false;
    for (;;) {
      bool all = true;
      for (;;) {
        const auto opcode = code.Byte();
        const auto right = code.Byte();
        if (!opcode || !right) return std::nullopt;
        std::int64_t left = n;
        if (*opcode & kMod10) {
          left %= 10;
        } else if (*opcode & kMod100) {
          left %= 100;
        } else if (*opcode & kLead1000) {
          while (left >= 1000) left /= 1000;
        }
        bool holds = false;
        switch (*opcode & kOperatorMask) {
          case kEqual:
            holds = left == *right;
            break;
          case kLess:
            holds = left < *right;
            break;
          case kLessOrEqual:
            holds = left <= *right;
            break;
          case kBetween: {
            const auto top = code.Byte();
            if (!top) return std::nullopt;
            holds = left >= *right && left <= *top;
            break;
          }
          default:
            return std::nullopt;
        }
        if (*opcode & kNot) holds = !holds;
        all = all && holds;
        if (code.AtEnd() || code.Next() != kAnd) break;
        code.Byte();
      }
      any = any || all;
      if (code.AtEnd() || code.Next() != kOr) break;
      code.Byte();
    }
    if (any) return form;
    ++form;
    if (code.AtEnd()) return form;
    if (code.Byte() != kNewRule) return std::nullopt;
  }
}

// A message's fields up to its end: its key, and its translations (UTF-16BE)
// unless `forms` is null. False for a message cut short or an unknown field.
struct Message {
  std::string_view context, source, comment;
};
bool ReadMessage(Reader& in, Message& message, std::vector<std::string_view>* forms) {
  for (;;) {
    const auto tag = in.Byte();
    if (!tag) return false;
    if (*tag == kEnd) return true;
    const auto length = in.Word();
    if (!length) return false;
    if (*tag == kTranslation && *length == kNullString) continue;
    const auto bytes = in.Bytes(*length);
    if (!bytes) return false;
    if (*tag == kTranslation) {
      if (forms != nullptr) forms->push_back(*bytes);
    } else if (*tag == kSourceText) {
      message.source = *bytes;
    } else if (*tag == kContext) {
      message.context = *bytes;
    } else if (*tag == kComment) {
      message.comment = *bytes;
    } else {
      return false;
    }
  }
}

}  // namespace

std::optional<Catalogue> Catalogue::Read(std::string_view qm) {
  const std::string_view magic(reinterpret_cast<const char*>(kMagic.data()), kMagic.size());
  if (qm.substr(0, magic.size()) != magic) return std::nullopt;
  Reader blocks(qm.substr(magic.size()));
  Catalogue catalogue;
  while (!blocks.AtEnd()) {
    const auto tag = blocks.Byte();
    const auto length = blocks.Word();
    if (!tag || !length) return std::nullopt;
    const auto block = blocks.Bytes(*length);
    if (!block) return std::nullopt;
    // The hash table and the other blocks only speed up or annotate a
    // lookup that the messages' own keys answer.
    if (*tag == kNumerusRulesBlock) catalogue.rules_.assign(*block);
    if (*tag == kMessagesBlock) catalogue.messages_.assign(*block);
  }
  // Checked whole once, so that a lookup never meets a broken message, nor
  // rules that fail for some count.
  Reader messages(catalogue.messages_);
  std::vector<std::string_view> forms;
  while (!messages.AtEnd()) {
    Message message;
    forms.clear();
    if (!ReadMessage(messages, message, &forms)) return std::nullopt;
    for (const std::string_view form : forms)
      if (!Utf16ToUtf8(form)) return std::nullopt;
  }
  for (std::int64_t n = 0; n < 1000; ++n)
    if (!EvaluateRules(catalogue.rules_, n)) return std::nullopt;
  return catalogue;
}

std::optional<std::string> Catalogue::Find(std::string_view context, std::string_view source,
                                           std::string_view comment, std::size_t form) const {
  // lrelease keeps a disambiguation only where two messages need it to be
  // told apart, so a message without one answers for any, as in
  // QTranslator.
  std::optional<std::string_view> found;
  Reader messages(messages_);
  std::vector<std::string_view> forms;
  while (!messages.AtEnd()) {
    Message message;
    forms.clear();
    ReadMessage(messages, message, &forms);
    if (forms.empty() || message.context != context || message.source != source) continue;
    if (message.comment == comment) {
      found = forms[std::min(form, forms.size() - 1)];
      break;
    }
    if (message.comment.empty()) found = forms[std::min(form, forms.size() - 1)];
  }
  if (!found) return std::nullopt;
  return Utf16ToUtf8(*found);
}

std::size_t Catalogue::PluralForm(std::int64_t n) const {
  return EvaluateRules(rules_, n < 0 ? -n : n).value_or(0);
}

namespace {

const Catalogue* g_catalogue = nullptr;

// The text with %n replaced by `count` and %1 ... %9 by the arguments, in
// one pass.
MCAREA_WORDING std::string Fill(std::string_view text, std::string_view count,
                                std::initializer_list<std::string_view> args) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      const char next = text[i + 1];
      const auto index = static_cast<std::size_t>(next - '1');
      if (next == 'n' && !count.empty()) {
        filled += count;
        ++i;
        continue;
      }
      if (next >= '1' && next <= '9' && index < args.size()) {
        filled += *(args.begin() + index);
        ++i;
        continue;
      }
    }
    filled += text[i];
  }
  return filled;
}

}  // namespace

void UseCatalogue(const Catalogue* catalogue) {
  g_catalogue = catalogue;
}

const Catalogue* CurrentCatalogue() {
  return g_catalogue;
}

MCAREA_WORDING std::string Tr(const Text& text) {
  if (g_catalogue != nullptr)
    if (auto translation = g_catalogue->Find(text.context, text.source)) return *translation;
  return text.source;
}

MCAREA_WORDING std::string Tr(const PluralText& text, std::int64_t n) {
  std::optional<std::string> translation;
  if (g_catalogue != nullptr)
    translation =
        g_catalogue->Find(text.context, text.source, text.one, g_catalogue->PluralForm(n));
  if (translation) return Fill(*translation, std::to_string(n), {});
  return Fill(n == 1 ? text.one : text.source, std::to_string(n), {});
}

std::string LocaleLanguage(const char* lc_all, const char* lc_messages, const char* lang) {
  std::string_view locale;
  for (const char* variable : {lc_all, lc_messages, lang}) {
    if (variable != nullptr && *variable != '\0') {
      locale = variable;
      break;
    }
  }
  return std::string(locale.substr(0, locale.find_first_of("_.@-")));
}

std::string CatalogueName(std::string_view language) {
  if (language != "ru") return {};
  return "mcarea_" + std::string(language) + ".qm";
}

MCAREA_WORDING std::string Arg(std::string_view text,
                               std::initializer_list<std::string_view> args) {
  return Fill(text, {}, args);
}

}  // namespace mcarea::formats
