#include "formats/texttable.h"

#include <algorithm>

namespace mcarea::formats {

std::string TextTable::Text() const {
  std::vector<std::size_t> widths(headings_.size());
  auto measure = [&](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i)
      widths[i] = std::max(widths[i], cells[i].size());
  };
  measure(headings_);
  for (const auto& row : rows_) measure(row);
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      const std::string& cell = i < cells.size() ? cells[i] : std::string();
      if (i > 0) text += "  ";
      text.append(widths[i] - cell.size(), ' ');
      text += cell;
    }
    text += '\n';
    return text;
  };
  std::string text = line(headings_);
  for (const auto& row : rows_) text += line(row);
  return text;
}

}  // namespace mcarea::formats
