#include "output/picturekind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace mcarea::output {
namespace {

// Whether the path ends in `ending` (lower case) in any case, after a name.
bool EndsWith(const std::string& path, const std::string& ending) {
  if (path.size() <= ending.size()) return false;
  return std::equal(ending.begin(), ending.end(),
                    path.end() - static_cast<std::ptrdiff_t>(ending.size()), [](char e, char c) {
                      return e == static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    });
}

// The types that Qt Gui writes by itself and with the image plugins of its
// own package (ICO and JPEG), as QImageWriter lists them.
constexpr std::array<std::string_view, 11> kPictureTypes = {
    "bmp", "cur", "ico", "jpeg", "jpg", "pbm", "pgm", "png", "ppm", "xbm", "xpm"};

}  // namespace

std::optional<std::string> PictureFormatOf(const std::string& name) {
  // The extension is what follows the last dot of the name's last part, as
  // QFileInfo::suffix finds it.
  const std::size_t part = name.rfind('/');
  const std::string file = part == std::string::npos ? name : name.substr(part + 1);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot + 1 == file.size()) return "png";
  std::string suffix = file.substr(dot + 1);
  for (char& c : suffix) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (std::find(kPictureTypes.begin(), kPictureTypes.end(), suffix) == kPictureTypes.end())
    return std::nullopt;
  return suffix;
}

std::string KnownPictureTypes() {
  std::string types;
  for (const std::string_view type : kPictureTypes)
    types += (types.empty() ? "" : ", ") + std::string(type);
  return types;
}

std::optional<PlotFormat> PlotFormatOf(const std::string& path) {
  if (EndsWith(path, ".png")) return PlotFormat::Png;
  if (EndsWith(path, ".svg")) return PlotFormat::Svg;
  return std::nullopt;
}

std::optional<AnimationFormat> AnimationFormatOf(const std::string& path) {
  if (EndsWith(path, ".gif")) return AnimationFormat::Gif;
  if (EndsWith(path, ".webp")) return AnimationFormat::Webp;
  return std::nullopt;
}

}  // namespace mcarea::output
