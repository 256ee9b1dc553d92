// The command line of mcarea-cli: options first, then the ten field texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/estimate.h"

namespace mcarea::cli {

struct Options {
  std::array<std::string, 10> fields;
  CombineMode mode = CombineMode::None;
  std::int32_t colour = -1;  // the colour selector's item index; -1: none
  std::int64_t presses = 1;
  bool trace = false;
  bool exact = false;  // the exact area, grid expectation and interval beside each estimate
  bool json = false;   // one JSON object per press instead of the text lines
  std::optional<std::string> png;  // where to save the drawing after the last press
  bool help = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace mcarea::cli
