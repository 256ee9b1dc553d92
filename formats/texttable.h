// TextTable: columns for people, each as wide as its widest cell, numbers and
// texts right-aligned under their headings; widths in code points, so that
// Cyrillic headings line up as Latin ones do.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace mcarea::formats {

class TextTable final {
 public:
  explicit TextTable(std::vector<std::string> headings) : headings_(std::move(headings)) {}

  void AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

  // The heading line and every row, each ending in a line end.
  std::string Text() const;

  // For a table too long to hold, written as its rows come: the widths of
  // columns as wide as the headings and the given cells (the widest that a
  // row can hold), and one line of cells in columns of those widths.
  std::vector<std::size_t> WidthsFor(const std::vector<std::string>& widest) const;
  static std::string Line(const std::vector<std::string>& cells,
                          const std::vector<std::size_t>& widths);
  const std::vector<std::string>& Headings() const { return headings_; }

 private:
  std::vector<std::string> headings_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace mcarea::formats
