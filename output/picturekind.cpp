#include "output/picturekind.h"

#include <algorithm>
#include <cctype>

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

}  // namespace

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
