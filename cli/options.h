// The command line of mcarea-cli: options first, then the ten field texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/studycounts.h"
#include "core/estimate.h"
#include "output/picturekind.h"

namespace mcarea::cli {

// What to run instead of plain presses.
enum class Study {
  None,         // the presses, one line each
  Convergence,  // estimates at growing N, nested prefixes of one sample
  Spread,       // K presses of N points, summed up
};

inline constexpr unsigned kMaxJobs = 1024;
using analysis::kMaxSeeds;       // --seeds
using analysis::kSpreadPresses;  // --study spread without --presses

struct Options {
  std::array<std::string, 10> fields;
  CombineMode mode = CombineMode::None;
  std::int32_t colour = -1;  // the colour selector's item index; -1: none
  std::int64_t presses = 1;
  bool presses_given = false;  // --study spread presses 100 times unless told otherwise
  std::uint32_t seed = 0;      // the generator's start; the window's is 0
  std::int64_t seeds = 1;      // the convergence study's samples, each after the last
  bool seeds_given = false;
  unsigned jobs = 0;  // threads for the presses; 0: one for each processor
  Study study = Study::None;
  std::optional<std::string> csv;   // where to write the CSV table; "-" for standard output
  std::optional<std::string> plot;  // where to draw the study's picture
  output::PlotFormat plot_format = output::PlotFormat::Png;
  bool trace = false;
  bool exact = false;  // the exact area, grid expectation and interval beside each estimate
  bool json = false;   // one JSON object per press instead of the text lines
  std::optional<std::string> png;  // where to save the drawing after the last press
  std::string png_format = "png";  // the image format, from the name's extension
  int png_scale = 1;               // pixels of the picture per pixel of the window
  output::PictureCrop png_crop = output::PictureCrop::Window;
  output::PictureStyle png_style = output::PictureStyle::Window;
  bool png_scale_given = false;        // --png-scale, which needs --png or --animate
  bool png_shape_given = false;        // --png-crop or --png-style, which need --png
  std::optional<std::string> animate;  // where to save the press's animation
  output::AnimationFormat animate_format = output::AnimationFormat::Gif;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

// One option of the command line, as the options table gives it once for the
// parser, --help and the tests that hold the documents to it.
struct OptionRow {
  std::string_view name{};   // "--mode"
  char letter = 0;           // its short form's letter: -h for --help; 0: none
  std::string_view alias{};  // another spelling, which --help names after the help: "--color"
  // What --help calls the value; empty for a switch, which takes none.
  std::string_view value{};
  // The help beside the name, broken into lines as --help shows them. Where
  // the value is a choice and the help has a paragraph for each alternative
  // (a blank line between them), each alternative gets a row of its own.
  std::string_view help{};
  // Sets the option from its value (empty for a switch); what was wrong with
  // the value, if anything.
  std::optional<std::string> (*apply)(Options& options, const std::string& value) = nullptr;

  bool TakesValue() const { return !value.empty(); }
};

// Every option, in the order --help lists them.
std::span<const OptionRow> OptionTable();

ParseResult ParseOptions(const std::vector<std::string>& args);

// The threads that the presses run on: --jobs, or one for each processor.
unsigned JobsFor(const Options& options);

// The text that --help shows, its options from the table.
std::string UsageText();

// "mcarea-cli VERSION", the project's version, and a line naming the licence.
std::string VersionLine();

}  // namespace mcarea::cli
