// The command line of mcarea-cli: options first, then the ten field texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/estimate.h"

namespace mcarea::cli {

// How much of the window's content the picture shows.
enum class PictureCrop { Window, Plot };

struct Options {
  std::array<std::string, 10> fields;
  CombineMode mode = CombineMode::None;
  std::int32_t colour = -1;  // the colour selector's item index; -1: none
  std::int64_t presses = 1;
  bool trace = false;
  bool exact = false;  // the exact area, grid expectation and interval beside each estimate
  bool json = false;   // one JSON object per press instead of the text lines
  std::optional<std::string> png;  // where to save the drawing after the last press
  std::string png_format = "png";  // the image format, from the name's extension
  int png_scale = 1;               // pixels of the picture per pixel of the window
  PictureCrop png_crop = PictureCrop::Window;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

// "mcarea-cli VERSION", the project's version.
std::string VersionLine();

}  // namespace mcarea::cli
