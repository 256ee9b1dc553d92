/*
 * Builds the page's window data as text by appending to strings: one JSON object, the same object
 * wrapped as a JavaScript module, and a stylesheet. PageDataModule embeds what PageDataJson
 * returns, while PageDataStyles reads the same tables and constants itself, so script and style
 * agree on sizes and colours. The functions here keep no state between calls and may run in any
 * order.
 */
#include "web/pagedata/pagedata.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/choices.h"
#include "layout/form1layout.h"
#include "raster/content.h"

namespace mcarea::web {
namespace {

// A JSON string. The texts are the program's own captions and names, UTF-8
// with no control characters; only the quote and the backslash need escaping.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // The backslash goes in before the character it escapes, so a"b becomes "a\"b". Going byte by
    // byte is sound for UTF-8, since the bytes of a multibyte character are never below 0x80.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string CssColour(std::uint32_t rgb) {
  // Eight bytes hold exactly "#", six digits and the terminating null. The mask below keeps to
  // that size, and %06x pads with zeros: 0x0000FF gives "#0000ff".
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return text;
}

std::string_view KindName(TFormControlKind kind) {
  // With no default case, a compiler can warn when a new kind is left without a word here.
  switch (kind) {
    case TFormControlKind::Image:
      return "image";
    case TFormControlKind::Label:
      return "label";
    case TFormControlKind::Button:
      return "button";
    case TFormControlKind::Edit:
      return "edit";
    case TFormControlKind::RadioButton:
      return "radio";
    case TFormControlKind::ComboBox:
      return "combo";
  }
  return {};
}

// Joins the items of a JSON array or object, one to a line.
template <typename Items, typename Item>
std::string Joined(const Items& items, Item item) {
  // An empty `out` marks the first item, the one that takes no comma before it. With no items the
  // result is only white space, which still leaves valid JSON between the caller's brackets.
  std::string out;
  for (const auto& each : items) out += (out.empty() ? "\n    " : ",\n    ") + item(each);
  return out + "\n  ";
}

}  // namespace

std::string PageDataJson() {
  std::string out = "{\n";
  out += "  \"content\": {\"width\": " + std::to_string(kContentWidth) +
         ", \"height\": " + std::to_string(kContentHeight) +
         ", \"background\": " + Quote(CssColour(kButtonFaceRgb)) + "},\n";
  out += "  \"windowFont\": " + Quote(kWindowFont.name) + ",\n";
  out += "  \"fonts\": {" +
         Joined(kForm1Fonts,
                [](const TFormFont& font) {
                  // The name is the object's key, so it must be unique: a JavaScript reader keeps
                  // the last of two equal keys. A missing colour is written as a bare null, not a
                  // quoted string.
                  return Quote(font.name) + ": {\"height\": " + std::to_string(font.height) +
                         ", \"bold\": " + (font.bold ? "true" : "false") + ", \"colour\": " +
                         (font.colour ? Quote(CssColour(*font.colour)) : "null") + "}";
                }) +
         "},\n";
  out += "  \"controls\": [" +
         Joined(kForm1Controls,
                [](const TFormControl& c) {
                  return "{\"name\": " + Quote(c.name) + ", \"kind\": " + Quote(KindName(c.kind)) +
                         ", \"left\": " + std::to_string(c.left) +
                         ", \"top\": " + std::to_string(c.top) +
                         ", \"width\": " + std::to_string(c.width) +
                         ", \"height\": " + std::to_string(c.height) +
                         ", \"caption\": " + Quote(c.caption) +
                         ", \"font\": " + Quote(c.font.name) +
                         ", \"tab\": " + std::to_string(c.tab) + "}";
                }) +
         "],\n";
  out += "  \"wrappedLabel\": " + Quote(kForm1WrappedLabel) + ",\n";
  out += "  \"fieldCaptions\": [" +
         Joined(kForm1FieldCaptions,
                [](const TFormFieldCaption& c) {
                  return "{\"field\": " + Quote(c.field) + ", \"caption\": " + Quote(c.caption) +
                         ", \"vertex\": " + Quote(c.vertex) + "}";
                }) +
         "],\n";
  // The last member, so no comma follows its bracket; a member added after it needs one here.
  out += "  \"colourItems\": [" +
         Joined(kPointColours, [](const PointColourItem& item) { return Quote(item.name); }) +
         "]\n";
  return out + "}";
}

std::string PageDataModule() {
  return "// The window's facts as the C++ holds them (layout/form1layout.h, core/choices.h,\n"
         "// raster/content.h), written by web/pagedata as the page is built.\n"
         "export default " +
         PageDataJson() + ";\n";
}

std::string PageDataStyles() {
  std::string out =
      "/* The window's facts as the C++ holds them (layout/form1layout.h,\n"
      "   raster/content.h), written by web/pagedata as the page is built. */\n";
  out += ":root {\n";
  out += "  --clBtnFace: " + CssColour(kButtonFaceRgb) + ";\n";
  out += "  --content-width: " + std::to_string(kContentWidth) + "px;\n";
  out += "  --content-height: " + std::to_string(kContentHeight) + "px;\n";
  out += "  --window-font-size: " + std::to_string(kWindowFont.height) + "px;\n";
  out += "}\n";
  for (const TFormFont& font : kForm1Fonts) {
    // The name goes into the selector unescaped, so it must be a valid CSS class name.
    out += "#Form1 ." + std::string(font.name) + " { font-size: " + std::to_string(font.height) +
           "px; font-weight: " + (font.bold ? "bold" : "normal") + ";";
    // Without a colour of its own the rule sets none, and the text takes whatever colour the other
    // styles give it.
    if (font.colour) out += " color: " + CssColour(*font.colour) + ";";
    out += " }\n";
  }
  return out;
}

}  // namespace mcarea::web
