#include "output/picturekind.h"

#include <algorithm>
#include <cctype>

namespace mcarea::output {

std::optional<PlotFormat> PlotFormatOf(const std::string& path) {
  auto ends_with = [&](const std::string& ending) {
    if (path.size() <= ending.size()) return false;
    return std::equal(ending.begin(), ending.end(),
                      path.end() - static_cast<std::ptrdiff_t>(ending.size()), [](char e, char c) {
                        return e == static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                      });
  };
  if (ends_with(".png")) return PlotFormat::Png;
  if (ends_with(".svg")) return PlotFormat::Svg;
  return std::nullopt;
}

}  // namespace mcarea::output
