/*
 * Lays out right-aligned columns in two passes, first measuring cells and then padding each line
 * to the widths found; the number of headings fixes the number of columns.
 */
#include "formats/texttable.h"

#include <algorithm>

#include "formats/utf8.h"

namespace mcarea::formats {

namespace {

void Measure(const std::vector<std::string>& cells, std::vector<std::size_t>& widths) {
  for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i)
    widths[i] = std::max(widths[i], TextWidth(cells[i]));
}

}  // namespace

std::string TextTable::Line(const std::vector<std::string>& cells,
                            const std::vector<std::size_t>& widths) {
  std::string text;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // A row with too few cells is filled up with blank ones, and cells past the last column are
    // dropped.
    const std::string& cell = i < cells.size() ? cells[i] : std::string();
    if (i > 0) text += "  ";
    // The min keeps the unsigned subtraction from wrapping when a cell is wider than its column;
    // such a cell is written whole and pushes the rest right.
    text.append(widths[i] - std::min(widths[i], TextWidth(cell)), ' ');
    text += cell;
  }
  text += '\n';
  return text;
}

std::vector<std::size_t> TextTable::WidthsFor(const std::vector<std::string>& widest) const {
  std::vector<std::size_t> widths(headings_.size());
  Measure(headings_, widths);
  Measure(widest, widths);
  return widths;
}

std::string TextTable::Text() const {
  std::vector<std::size_t> widths(headings_.size());
  Measure(headings_, widths);
  for (const auto& row : rows_) Measure(row, widths);
  std::string text = Line(headings_, widths);
  for (const auto& row : rows_) text += Line(row, widths);
  return text;
}

}  // namespace mcarea::formats
