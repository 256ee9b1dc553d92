// TextTable: columns for people, each as wide as its widest cell, numbers and
// texts right-aligned under their headings.
#pragma once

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

 private:
  std::vector<std::string> headings_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace mcarea::formats
