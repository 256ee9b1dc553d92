#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <thread>

#include "output/picture.h"

namespace mcarea::cli {

const char* const kUsage =
    R"(Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N

Runs the Build press of mcarea without a window: triangle ABC with A = (XA, Y),
B = (XB, Y), C = (XC, YC), and the right triangle with its right angle at
P = (XP, YP), horizontal side H and vertical side V, sampled with N points.
The ten texts are taken exactly as typed into the window's fields (an empty
text is an empty argument, "" in the shell).

Options come before the field texts; "--" ends them, so that texts beginning
with "--" can be given. An option's value may follow it or be joined to it
by "=" (--mode=and).
  --mode and|or|none     which points are counted (default: none)
  --colour NAME|INDEX    colour of the points: red, green, blue, yellow, black,
                         or the item index 0..4; none or any other index draws
                         no point (default: none). Also --color.
  --presses K            press Build K times on one generator (default: 1;
                         100 with --study spread)
  --seed S               start the generator at S, 0..4294967295 or 0x hex
                         (default: 0, where the window always starts)
  --jobs J               run the presses on J threads, with the same output
                         as one after another (default: one per processor)
  --study convergence    estimates at N = 10, 20, 50, 100, ... up to N, each
                         the press of that many points from the same seed
  --study spread         K presses of N points each (--presses K, default
                         100), with their mean and standard deviation
  --csv FILE|-           also write the presses or the study as CSV, to FILE
                         (written as --png writes, below) or, with -, to
                         standard output instead of the text
  --plot FILE            draw the study's picture, 1280 x 800, as PNG or SVG
                         by the file's ending (.png, .svg), written as --png
                         writes
  --trace                print every drawing operation
  --exact                beside each estimate, print the exact area of the
                         figure, the estimate's expected value on the pixel
                         grid and a 95% confidence interval (all in square
                         units)
  --json                 print one JSON object per press instead of the
                         text lines (not with --trace)
  --png FILE             after the last press, save the drawing as the window
                         would show it, 825 x 641 pixels; the type follows the
                         name's extension (.png, .bmp, .jpg, .ppm, ...; PNG
                         without one); "-" writes it to standard output and
                         the press lines to standard error. A file is
                         replaced whole, keeping its permissions; a symlink
                         is followed; a device or a pipe is written as a
                         stream; a place that cannot be written is refused
                         before any press
  --png-scale K          make each pixel of the picture K x K pixels, K = 1..8
                         (default: 1)
  --png-crop plot|window save only the plot square with its frame, or the
                         whole window's content (default: window)
  -h, --help             show this text
  -V, --version          show the version

For each press one line shows the two result fields as they stand after it,
and the failure's message as the window's error box would show it:
  press 1: count "65", area "  16.640"
  press 2: count "0", area "  16.640", error "Invalid floating point operation."
Quotes, backslashes and control characters in them are escaped as in C
(\", \\, \n, \t, \x01), so that each press stays on one line.

With --exact, three more lines follow each press:
  exact area:       the area of the combined figure (AND: the common part,
                    OR: the union) within the square the points are drawn
                    from, worked out geometrically
  grid expectation: what the estimate gives on average: the pixels of the
                    square that the containment test counts, x 256 / 560^2
  95% interval:     the Wilson score interval from the count and N, and
                    whether it holds the grid expectation and the exact area

Each press's lines are written as soon as it is done. While a long press
runs, a progress bar is shown on standard error when that is a terminal. A
warning on standard error says when the presses take 2^32 or more steps of
the generator (2 per point), after which its points repeat.

Exit status: 0 when every press succeeded, 1 when a press failed, 2 on a
usage error, 3 when the picture or the table could not be written, 4 when
standard output could not be written; 130 and 143 when stopped by SIGINT or
SIGTERM.
)";

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

template <typename Int>
std::optional<Int> ParseNumber(const std::string& text) {
  Int value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseColour(const std::string& text) {
  const std::string name = Lower(text);
  for (std::size_t i = 0; i < kPointColours.size(); ++i)
    if (name == Lower(std::string(kPointColours[i].name))) return static_cast<std::int32_t>(i);
  if (name == "none") return -1;
  return ParseNumber<std::int32_t>(text);
}

// ModeOption's names in any case.
std::optional<CombineMode> ParseMode(const std::string& text) {
  const std::string name = Lower(text);
  for (const CombineMode mode : {CombineMode::And, CombineMode::Or, CombineMode::None})
    if (name == ModeOption(mode)) return mode;
  return std::nullopt;
}

// 0 ... 4294967295, in decimal or with 0x in hex.
std::optional<std::uint32_t> ParseSeed(const std::string& text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.data() + (hex ? 2 : 0);
  const char* end = text.data() + text.size();
  std::uint32_t value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

// The options that need a value; every other option is a switch.
constexpr std::array kValueOptions = {"--mode", "--colour",    "--color",    "--presses",
                                      "--png",  "--png-scale", "--png-crop", "--seed",
                                      "--jobs", "--study",     "--csv",      "--plot"};
constexpr std::array kSwitches = {"--trace", "--exact", "--json", "--help", "--version"};

bool Contains(const auto& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// "-h" and "-V" are the short forms of --help and --version.
std::string LongForm(const std::string& arg) {
  if (arg == "-h") return "--help";
  if (arg == "-V") return "--version";
  return arg;
}

// Whether arg names one of the options, alone or as --name=value.
bool IsOption(const std::string& arg) {
  const std::string name = LongForm(arg).substr(0, arg.find('='));
  return Contains(kValueOptions, name) || Contains(kSwitches, name);
}

// Sets the option `name` from its value; returns what was wrong, if anything.
std::optional<std::string> Apply(Options& options, const std::string& name,
                                 const std::string& value) {
  if (name == "--png") {
    if (value.empty()) return "--png needs a file name";
    // Most likely a forgotten name before the next option, not a file to overwrite.
    if (value.rfind("--", 0) == 0) return "--png needs a file name, not '" + value + "'";
    const auto format = output::PictureFormatOf(value);
    if (!format)
      return "--png cannot write pictures of the type of '" + value + "'; it writes " +
             output::KnownPictureTypes();
    options.png = value;
    options.png_format = *format;
  } else if (name == "--png-scale") {
    const auto scale = ParseNumber<int>(value);
    if (!scale || *scale < 1 || *scale > 8)
      return "--png-scale needs a whole number from 1 to 8, not '" + value + "'";
    options.png_scale = *scale;
    options.png_shape_given = true;
  } else if (name == "--png-crop") {
    const std::string crop = Lower(value);
    if (crop == "plot")
      options.png_crop = output::PictureCrop::Plot;
    else if (crop == "window")
      options.png_crop = output::PictureCrop::Window;
    else
      return "--png-crop must be plot or window, not '" + value + "'";
    options.png_shape_given = true;
  } else if (name == "--mode") {
    const auto mode = ParseMode(value);
    if (!mode) return "--mode must be and, or or none, not '" + value + "'";
    options.mode = *mode;
  } else if (name == "--colour" || name == "--color") {
    const auto colour = ParseColour(value);
    if (!colour) return "unknown colour '" + value + "'";
    options.colour = *colour;
  } else if (name == "--presses") {
    const auto presses = ParseNumber<std::int64_t>(value);
    if (!presses || *presses < 0) return "--presses needs a count of 0 or more";
    options.presses = *presses;
    options.presses_given = true;
  } else if (name == "--seed") {
    const auto seed = ParseSeed(value);
    if (!seed) return "--seed needs a number from 0 to 4294967295 (decimal or 0x hex)";
    options.seed = *seed;
  } else if (name == "--jobs") {
    const auto jobs = ParseNumber<unsigned>(value);
    if (!jobs || *jobs < 1 || *jobs > kMaxJobs)
      return "--jobs needs a count from 1 to " + std::to_string(kMaxJobs);
    options.jobs = *jobs;
  } else if (name == "--study") {
    const std::string study = Lower(value);
    if (study == "convergence")
      options.study = Study::Convergence;
    else if (study == "spread")
      options.study = Study::Spread;
    else
      return "--study must be convergence or spread, not '" + value + "'";
  } else if (name == "--csv") {
    if (value.empty()) return "--csv needs a file name, or - for standard output";
    if (value.rfind("--", 0) == 0) return "--csv needs a file name, not '" + value + "'";
    options.csv = value;
  } else if (name == "--plot") {
    const auto format = output::PlotFormatOf(value);
    if (!format) {
      return "--plot needs a file name ending in .png or .svg" +
             (value.empty() ? std::string() : ", not '" + value + "'");
    }
    options.plot = value;
    options.plot_format = *format;
  }
  return std::nullopt;
}

void SetSwitch(Options& options, const std::string& name) {
  if (name == "--trace") options.trace = true;
  if (name == "--exact") options.exact = true;
  if (name == "--json") options.json = true;
  if (name == "--help") options.help = true;
  if (name == "--version") options.version = true;
}

// Whether the combinations of options make sense; what is wrong, if not.
std::optional<std::string> CombinationProblem(Options& options) {
  if (options.csv == "-" && (options.json || options.trace))
    return std::string("--csv - and ") + (options.json ? "--json" : "--trace") +
           " cannot be combined: both print on standard output";
  if (options.csv == "-" && options.png == "-")
    return std::string("--csv - and --png - cannot be combined: both write to standard output");
  if (options.study == Study::None) {
    if (options.plot) return "--plot draws a study: give --study convergence or spread";
    return std::nullopt;
  }
  // A study counts points without drawing them.
  if (options.trace) return "--trace draws presses, not a study";
  if (options.png) return "--png saves a press's drawing; a study draws with --plot";
  if (options.study == Study::Convergence && options.presses_given)
    return "--presses does not apply to --study convergence, which is one sample";
  if (options.study == Study::Spread && !options.presses_given) options.presses = kSpreadPresses;
  return std::nullopt;
}

ParseResult Fail(std::string message) {
  return {std::nullopt, std::move(message)};
}

}  // namespace

std::string ModeOption(CombineMode mode) {
  return mode == CombineMode::None ? "none" : Lower(std::string(ModeName(mode)));
}

unsigned JobsFor(const Options& options) {
  if (options.jobs != 0) return options.jobs;
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string VersionLine() {
  return std::string("mcarea-cli ") + MCAREA_VERSION;
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::size_t i = 0;
  bool ended = false;  // by "--": what follows are field texts whatever they look like
  for (; i < args.size(); ++i) {
    const std::string arg = LongForm(args[i]);
    if (arg == "--") {
      ++i;
      ended = true;
      break;
    }
    if (arg.rfind("--", 0) != 0) break;  // the first field text
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (Contains(kSwitches, name)) {
      if (equals != std::string::npos) return Fail(name + " takes no value");
      SetSwitch(options, name);
      if (options.help || options.version) return {options, {}};
    } else if (Contains(kValueOptions, name)) {
      std::string value;
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return Fail(name + " needs a value");
      }
      if (auto error = Apply(options, name, value)) return Fail(std::move(*error));
    } else {
      return Fail("unknown option '" + args[i] + "'");
    }
  }
  // An option among the field texts was meant as one; "--" before the texts
  // makes it a text.
  if (!ended) {
    for (std::size_t j = i; j < args.size(); ++j) {
      if (!IsOption(args[j])) continue;
      if (LongForm(args[j]) == "--help") {
        options.help = true;
        return {options, {}};
      }
      return Fail("options come before the field texts: '" + args[j] + "'");
    }
  }
  // Trace lines on standard output would break the JSON lines.
  if (options.trace && options.json) return Fail("--trace and --json cannot be combined");
  if (!options.png && options.png_shape_given) return Fail("--png-scale and --png-crop need --png");
  if (auto problem = CombinationProblem(options)) return Fail(std::move(*problem));
  const std::size_t given = args.size() - std::min(i, args.size());
  if (given != options.fields.size())
    return Fail("expected 10 field texts, got " + std::to_string(given));
  std::copy(args.begin() + static_cast<long>(i), args.end(), options.fields.begin());
  return {options, {}};
}

}  // namespace mcarea::cli
