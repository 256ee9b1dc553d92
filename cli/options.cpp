#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace mcarea::cli {

const char* const kUsage =
    R"(Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N

Runs the Build press of mcarea without a window: triangle ABC with A = (XA, Y),
B = (XB, Y), C = (XC, YC), and the right triangle with its right angle at
P = (XP, YP), horizontal side H and vertical side V, sampled with N points.
The ten texts are taken exactly as typed into the window's fields (an empty
text is an empty argument, "" in the shell).

Options (only before the first field text; "--" ends them, so that texts
beginning with "--" can be given):
  --mode and|or|none     which points are counted (default: none)
  --colour NAME|INDEX    colour of the points: red, green, blue, yellow, black,
                         or the item index 0..4; none or any other index draws
                         no point (default: none). Also --color.
  --presses K            press Build K times on one generator (default: 1)
  --trace                print every drawing operation
  --exact                beside each estimate, print the exact area of the
                         figure, the estimate's expected value on the pixel
                         grid and a 95% confidence interval (all in square
                         units)
  --json                 print one JSON object per press instead of the
                         text lines (not with --trace)
  --png FILE             after the last press, save the drawing as the window
                         would show it, 825 x 641 pixels, as a PNG file
  --help                 show this text

For each press one line shows the two result fields as they stand after it,
and the failure's message as the window's error box would show it:
  press 1: count "65", area "  16.640"
  press 2: count "0", area "  16.640", error "Invalid floating point operation."

With --exact, three more lines follow each press:
  exact area:       the area of the combined figure (AND: the common part,
                    OR: the union) within the square the points are drawn
                    from, worked out geometrically
  grid expectation: what the estimate gives on average: the pixels of the
                    square that the containment test counts, x 256 / 560^2
  95% interval:     the Wilson score interval from the count and N, and
                    whether it holds the grid expectation and the exact area

While a long press runs, a progress bar is shown on standard error when that
is a terminal.

Exit status: 0 when every press succeeded, 1 when a press failed, 2 on a
usage error, 3 when the picture could not be written.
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

// The window's mode captions in any case, or "none".
std::optional<CombineMode> ParseMode(const std::string& text) {
  const std::string name = Lower(text);
  for (const CombineMode mode : {CombineMode::And, CombineMode::Or})
    if (name == Lower(std::string(ModeName(mode)))) return mode;
  if (name == "none") return CombineMode::None;
  return std::nullopt;
}

ParseResult Fail(std::string message) {
  return {std::nullopt, std::move(message)};
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::size_t i = 0;
  auto value_of = [&]() -> std::optional<std::string> {
    if (i + 1 >= args.size()) return std::nullopt;
    return args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.rfind("--", 0) != 0) break;  // the first field text
    if (arg == "--help") {
      options.help = true;
      return {options, {}};
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--exact") {
      options.exact = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--png") {
      const auto v = value_of();
      if (!v || v->empty()) return Fail("--png needs a file name");
      // Most likely a forgotten name before the next option, not a file to overwrite.
      if (v->rfind("--", 0) == 0) return Fail("--png needs a file name, not '" + *v + "'");
      options.png = *v;
    } else if (arg == "--mode") {
      const auto v = value_of();
      if (!v) return Fail("--mode needs a value");
      const auto mode = ParseMode(*v);
      if (!mode) return Fail("--mode must be and, or or none, not '" + *v + "'");
      options.mode = *mode;
    } else if (arg == "--colour" || arg == "--color") {
      const auto v = value_of();
      if (!v) return Fail(arg + " needs a value");
      const auto colour = ParseColour(*v);
      if (!colour) return Fail("unknown colour '" + *v + "'");
      options.colour = *colour;
    } else if (arg == "--presses") {
      const auto v = value_of();
      const auto k = v ? ParseNumber<std::int64_t>(*v) : std::nullopt;
      if (!k || *k < 0) return Fail("--presses needs a count of 0 or more");
      options.presses = *k;
    } else {
      return Fail("unknown option '" + arg + "'");
    }
  }
  // Trace lines on standard output would break the JSON lines.
  if (options.trace && options.json) return Fail("--trace and --json cannot be combined");
  const std::size_t given = args.size() - std::min(i, args.size());
  if (given != options.fields.size())
    return Fail("expected 10 field texts, got " + std::to_string(given));
  std::copy(args.begin() + static_cast<long>(i), args.end(), options.fields.begin());
  return {options, {}};
}

}  // namespace mcarea::cli
