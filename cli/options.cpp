/*
 * Turns the command line into an Options value or into a message that says what is wrong with it,
 * and builds the help text. Both work from kOptionTable: ParseOptions looks an argument up there
 * and runs the row's apply function, and UsageText lays out the same rows. An apply function
 * judges its own value alone; rules between options wait until the options have all been read,
 * since they may come in any order. The ten field texts are copied as they stand and are not
 * interpreted here.
 */
#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>
#include <thread>

#include "core/choices.h"
#include "output/picturekind.h"

namespace mcarea::cli {

// What --help says before the options and after them.
constexpr std::string_view kUsageHead =
    R"(Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N

Runs the Build press of mcarea without a window: triangle ABC with A = (XA, Y),
B = (XB, Y), C = (XC, YC), and the right triangle with its right angle at
P = (XP, YP), horizontal side H and vertical side V, sampled with N points.
The ten texts are taken exactly as typed into the window's fields (an empty
text is an empty argument, "" in the shell).

Options come before the field texts; "--" ends them, so that texts beginning
with "--" can be given. An option's value may follow it or be joined to it
by "=" (--mode=and).
)";
constexpr std::string_view kUsageTail = R"(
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
usage error, 3 when a picture, the animation or the table could not be
written, 4 when standard output could not be written; 128 + the signal
when stopped by one (130 SIGINT, 143 SIGTERM, 129 SIGHUP, 153 SIGXFSZ).
)";

namespace {

std::string Lower(std::string s) {
  // The parameter is an unsigned char because std::tolower is undefined for negative values, which
  // a plain char holds for bytes above 127 where it is signed.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Reads the whole text as a decimal number or gives nothing. from_chars skips no spaces and takes
// no plus sign, and for an unsigned Int no minus either.
template <typename Int>
std::optional<Int> ParseNumber(const std::string& text) {
  Int value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr stops at the first character that was not read, so "12x" is refused although 12 was
  // parsed. A number too large for Int comes back as an error in ec, not as a wrapped value.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Whether the text is a whole number in decimal, of any size: an optional
// minus, then digits only.
bool IsWholeNumber(const std::string& text) {
  // The index of the first digit. A lone "-" gives 1, which is not less than its size of 1, so it
  // is no number; the empty text fails in the same way with 0.
  const std::size_t digits = text.starts_with('-') ? 1 : 0;
  return text.size() > digits && std::all_of(text.begin() + static_cast<long>(digits), text.end(),
                                             [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Gives the item's index for a colour name, -1 for "none", and a number as it stands; nothing
// means that the text is neither a name nor a whole number.
std::optional<std::int32_t> ParseColour(const std::string& text) {
  const std::string name = Lower(text);
  // The position in kPointColours is the colour's index. Both sides are lowered, so the case of
  // the table's names does not matter either.
  for (std::size_t i = 0; i < kPointColours.size(); ++i)
    if (name == Lower(std::string(kPointColours[i].name))) return static_cast<std::int32_t>(i);
  if (name == "none") return -1;
  // Any index but the items' draws no point, however large.
  if (const auto index = ParseNumber<std::int32_t>(text)) return index;
  // Only whole numbers outside the 32-bit range get here, such as 99999999999. They become -1,
  // which draws no point, instead of being refused as unknown.
  if (IsWholeNumber(text)) return -1;
  return std::nullopt;
}

// ModeOption's names in any case.
std::optional<CombineMode> ParseMode(const std::string& text) {
  const std::string name = Lower(text);
  // The names come from ModeOption, which is compared with a lowered text, so a mode is found here
  // only if its name there is in lower case.
  for (const CombineMode mode : {CombineMode::And, CombineMode::Or, CombineMode::None})
    if (name == ModeOption(mode)) return mode;
  return std::nullopt;
}

// How the table's options are applied: each sets its part of the options
// from its value and says what was wrong with the value, if anything.
using Problem = std::optional<std::string>;

// Like the other apply functions below, this returns before it assigns anything when the value is
// bad. When an option is given twice, the later value replaces the earlier one.
Problem SetMode(Options& options, const std::string& value) {
  const auto mode = ParseMode(value);
  if (!mode) return "--mode must be and, or or none, not '" + value + "'";
  options.mode = *mode;
  return std::nullopt;
}

Problem SetColour(Options& options, const std::string& value) {
  const auto colour = ParseColour(value);
  if (!colour) return "unknown colour '" + value + "'";
  options.colour = *colour;
  return std::nullopt;
}

Problem SetPresses(Options& options, const std::string& value) {
  const auto presses = ParseNumber<std::int64_t>(value);
  // Tells a count that is too large from one that is malformed: 9223372036854775808 has only
  // digits but does not fit, so the message names the limit, while "-1" and "abc" get the general
  // message below.
  if (!presses && IsWholeNumber(value) && !value.starts_with('-'))
    return "--presses needs a count of at most " +
           std::to_string(std::numeric_limits<std::int64_t>::max()) + ", not " + value;
  if (!presses || *presses < 0) return "--presses needs a count of 0 or more";
  options.presses = *presses;
  // Records that the count was asked for, because a given 1 could not be told from the default by
  // its value. CombinationProblem needs this to choose a default for the spread study and to
  // refuse --presses for convergence.
  options.presses_given = true;
  return std::nullopt;
}

Problem SetSeed(Options& options, const std::string& value) {
  const auto seed = analysis::ParseSeed(value);
  if (!seed) return "--seed needs a number from 0 to 4294967295 (decimal or 0x hex)";
  options.seed = *seed;
  return std::nullopt;
}

Problem SetSeeds(Options& options, const std::string& value) {
  const auto seeds = ParseNumber<std::int64_t>(value);
  if (!seeds || *seeds < 1 || *seeds > kMaxSeeds)
    return "--seeds needs a count from 1 to " + std::to_string(kMaxSeeds);
  options.seeds = *seeds;
  // Lets CombinationProblem refuse --seeds without the convergence study even when the given count
  // is 1.
  options.seeds_given = true;
  return std::nullopt;
}

Problem SetJobs(Options& options, const std::string& value) {
  const auto jobs = ParseNumber<unsigned>(value);
  // 0 is refused because JobsFor reads it as no number given. A negative count does not parse as
  // unsigned at all, so it ends here too.
  if (!jobs || *jobs < 1 || *jobs > kMaxJobs)
    return "--jobs needs a count from 1 to " + std::to_string(kMaxJobs);
  options.jobs = *jobs;
  return std::nullopt;
}

Problem SetStudy(Options& options, const std::string& value) {
  const std::string study = Lower(value);
  if (study == "convergence")
    options.study = Study::Convergence;
  else if (study == "spread")
    options.study = Study::Spread;
  else
    return "--study must be convergence or spread, not '" + value + "'";
  return std::nullopt;
}

Problem SetCsv(Options& options, const std::string& value) {
  // A value can be empty, from "--csv=" or from an empty argument after the name.
  if (value.empty()) return "--csv needs a file name, or - for standard output";
  // Most likely a forgotten name before the next option, not a file to overwrite.
  if (value.starts_with("--")) return "--csv needs a file name, not '" + value + "'";
  options.csv = value;
  return std::nullopt;
}

Problem SetPlot(Options& options, const std::string& value) {
  // The ending is checked while parsing, so that a wrong name is reported before any work is done;
  // the format found is stored beside the name.
  const auto format = output::PlotFormatOf(value);
  if (!format) {
    return "--plot needs a file name ending in .png or .svg" +
           (value.empty() ? std::string() : ", not '" + value + "'");
  }
  options.plot = value;
  options.plot_format = *format;
  return std::nullopt;
}

Problem SetPng(Options& options, const std::string& value) {
  if (value.empty()) return "--png needs a file name";
  // Only two dashes are refused. The single "-" goes on to PictureFormatOf like a file name.
  if (value.starts_with("--")) return "--png needs a file name, not '" + value + "'";
  const auto format = output::PictureFormatOf(value);
  if (!format)
    return "--png cannot write pictures of the type of '" + value + "'; it writes " +
           output::KnownPictureTypes();
  options.png = value;
  options.png_format = *format;
  return std::nullopt;
}

Problem SetPngScale(Options& options, const std::string& value) {
  const auto scale = ParseNumber<int>(value);
  // The scale applies to both sides: at 8 the window's 825 x 641 pixels become 6600 x 5128.
  if (!scale || *scale < 1 || *scale > 8)
    return "--png-scale needs a whole number from 1 to 8, not '" + value + "'";
  options.png_scale = *scale;
  options.png_scale_given = true;
  return std::nullopt;
}

Problem SetPngStyle(Options& options, const std::string& value) {
  const std::string style = Lower(value);
  if (style == "window")
    options.png_style = output::PictureStyle::Window;
  else if (style == "lesson")
    options.png_style = output::PictureStyle::Lesson;
  else
    return "--png-style must be window or lesson, not '" + value + "'";
  // Shared with SetPngCrop: ParseOptions only has to know that one of the two was given in order
  // to demand --png. It is set even when the value chosen is the default.
  options.png_shape_given = true;
  return std::nullopt;
}

Problem SetAnimate(Options& options, const std::string& value) {
  // Unlike --png, the animation has no form for standard output in the help, and a name that
  // AnimationFormatOf does not know is refused here.
  const auto format = output::AnimationFormatOf(value);
  if (!format) {
    return "--animate needs a file name ending in .gif or .webp" +
           (value.empty() ? std::string() : ", not '" + value + "'");
  }
  options.animate = value;
  options.animate_format = *format;
  return std::nullopt;
}

Problem SetPngCrop(Options& options, const std::string& value) {
  const std::string crop = Lower(value);
  if (crop == "plot")
    options.png_crop = output::PictureCrop::Plot;
  else if (crop == "window")
    options.png_crop = output::PictureCrop::Window;
  else
    return "--png-crop must be plot or window, not '" + value + "'";
  options.png_shape_given = true;
  return std::nullopt;
}

// A switch: turns its flag on.
template <bool Options::*flag>
Problem SetFlag(Options& options, const std::string&) {
  // The flag is a template argument, so each switch gets its own function with the signature that
  // the table's apply needs. The value is unused; the parser passes an empty one.
  options.*flag = true;
  return std::nullopt;
}

// Every option once: --help lists them in this order, and the parser reads
// their names, values and how they are applied from here.
constexpr OptionRow kOptionTable[] = {
    {.name = "--mode",
     .value = "and|or|none",
     .help = "which points are counted (default: none)",
     .apply = SetMode},
    {.name = "--colour",
     .alias = "--color",
     .value = "NAME|INDEX",
     .help = "colour of the points: red, green, blue, yellow, black,\n"
             "or the item index 0..4; none or any other index draws\n"
             "no point (default: none).",
     .apply = SetColour},
    {.name = "--presses",
     .value = "K",
     .help = "press Build K times on one generator (default: 1;\n"
             "100 with --study spread)",
     .apply = SetPresses},
    {.name = "--seed",
     .value = "S",
     .help = "start the generator at S, 0..4294967295 or 0x hex\n"
             "(default: 0, where the window always starts)",
     .apply = SetSeed},
    {.name = "--seeds",
     .value = "K",
     .help = "with --study convergence: K samples of N points, the\n"
             "first from the seed and each of the others where the\n"
             "one before it ends, drawn as one funnel (default: 1)",
     .apply = SetSeeds},
    {.name = "--jobs",
     .value = "J",
     .help = "run the presses on J threads, with the same output\n"
             "as one after another (default: one per processor)",
     .apply = SetJobs},
    {.name = "--study",
     .value = "convergence|spread",
     .help = "estimates at N = 10, 20, 50, 100, ... up to N, each\n"
             "the press of that many points from the same seed\n"
             "\n"
             "K presses of N points each (--presses K, default\n"
             "100), with their mean and standard deviation",
     .apply = SetStudy},
    {.name = "--csv",
     .value = "FILE|-",
     .help = "also write the presses or the study as CSV, to FILE\n"
             "(written as --png writes, below) or, with -, to\n"
             "standard output instead of the text",
     .apply = SetCsv},
    {.name = "--plot",
     .value = "FILE",
     .help = "draw the study's picture, 1280 x 800, as PNG or SVG\n"
             "by the file's ending (.png, .svg), written as --png\n"
             "writes",
     .apply = SetPlot},
    {.name = "--trace", .help = "print every drawing operation", .apply = SetFlag<&Options::trace>},
    {.name = "--exact",
     .help = "beside each estimate, print the exact area of the\n"
             "figure, the estimate's expected value on the pixel\n"
             "grid and a 95% confidence interval (all in square\n"
             "units)",
     .apply = SetFlag<&Options::exact>},
    {.name = "--json",
     .help = "print one JSON object per press instead of the\n"
             "text lines (not with --trace)",
     .apply = SetFlag<&Options::json>},
    {.name = "--png",
     .value = "FILE",
     .help = "after the last press, save the drawing as the window\n"
             "would show it, 825 x 641 pixels; the type follows the\n"
             "name's extension (.png, .bmp, .jpg, .ppm, ...; PNG\n"
             "without one); \"-\" writes it to standard output and\n"
             "the press lines to standard error. A file is\n"
             "replaced whole, keeping its permissions; a symlink\n"
             "is followed; a device or a pipe is written as a\n"
             "stream; a place that cannot be written is refused\n"
             "before any press",
     .apply = SetPng},
    {.name = "--png-scale",
     .value = "K",
     .help = "make each pixel of the picture (and of the\n"
             "animation) K x K pixels, K = 1..8 (default: 1)",
     .apply = SetPngScale},
    {.name = "--png-crop",
     .value = "plot|window",
     .help = "save only the plot square with its frame, or the\n"
             "whole window's content (default: window)",
     .apply = SetPngCrop},
    {.name = "--png-style",
     .value = "window|lesson",
     .help = "the drawing as the window shows it (the default)\n"
             "\n"
             "for a lesson: the figure shaded, the counted points\n"
             "in the point colour (red without one), the others\n"
             "grey, the axes and outlines on top, and a legend\n"
             "with N, the count and the estimate under the square",
     .apply = SetPngStyle},
    {.name = "--animate",
     .value = "FILE",
     .help = "save the last press filling up as an animated GIF or\n"
             "WebP, by the file's ending (.gif, .webp): 30 frames\n"
             "from 10 points to N on a logarithmic scale, each the\n"
             "press of that many points in the lesson style of the\n"
             "plot square, with a caption; the last is held for 2\n"
             "seconds. Written as --png writes",
     .apply = SetAnimate},
    {.name = "--help", .letter = 'h', .help = "show this text", .apply = SetFlag<&Options::help>},
    {.name = "--version",
     .letter = 'V',
     .help = "show the version",
     .apply = SetFlag<&Options::version>},
};

// The option that `name` spells out in full, "--mode" or "--color"; none for another.
const OptionRow* LongOption(std::string_view name) {
  // Rows without an alias hold an empty one, which must not be compared: IsOption passes field
  // texts in here, and an empty text, which is a valid field, would otherwise count as an option.
  for (const OptionRow& row : kOptionTable)
    if (name == row.name || (!row.alias.empty() && name == row.alias)) return &row;
  return nullptr;
}

// The option whose short form `arg` is, "-h"; none for another.
const OptionRow* ShortOption(std::string_view arg) {
  // The size must be exactly 2, so short options can be neither bundled, as in "-hV", nor joined
  // to a value. A field text such as "-5" matches no letter and stays a text.
  for (const OptionRow& row : kOptionTable)
    if (row.letter != 0 && arg.size() == 2 && arg[0] == '-' && arg[1] == row.letter) return &row;
  return nullptr;
}

// Whether arg names one of the options: its short form, or its name alone or
// as --name=value.
bool IsOption(const std::string& arg) {
  // Without "=" find gives npos, and substr then takes the whole argument; "--mode=and" is looked
  // up as "--mode". The name must match in full, so "--x" is not an option here.
  return ShortOption(arg) != nullptr || LongOption(arg.substr(0, arg.find('='))) != nullptr;
}

// Whether arg asks for help: "-h" or "--help" alone.
bool IsHelp(const std::string& arg) {
  // The argument is looked up whole, so "--help=1" does not count as a request for help.
  const OptionRow* row = arg.starts_with("--") ? LongOption(arg) : ShortOption(arg);
  return row != nullptr && row->name == "--help";
}

// Cuts the text at each separator, keeping empty parts: "a|b" gives two parts and an empty text
// gives one empty part, so the result is never empty. The parts point into the given text, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // When no separator is left, end is npos and the length is far too large; substr cuts it to
    // what remains, which is the last part.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

// The option's rows in --help: its names and value, and its help from column 25 on.
std::string UsageRows(const OptionRow& row) {
  constexpr std::size_t kHelpColumn = 25;
  // A blank line in the help splits the option into one entry for each of its values. For --study
  // the first paragraph goes with "convergence" and the second with "spread".
  const std::vector<std::string_view> paragraphs = Split(row.help, "\n\n");
  // With a single paragraph the value stays in one piece, so --mode shows "and|or|none". A row
  // with several paragraphs must list its values in the same order as those paragraphs.
  const std::vector<std::string_view> values =
      paragraphs.size() > 1 ? Split(row.value, "|") : std::vector{row.value};
  std::string rows;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    std::string label = "  ";
    if (row.letter != 0) label.append({'-', row.letter, ',', ' '});
    label += row.name;
    // at() throws when a row has more paragraphs than values, so a mismatch in the table does not
    // read past the end. Switches have no value and get no extra space.
    if (!values.at(p).empty()) label.append(" ").append(values[p]);
    // Pads to the help column but leaves at least one space after a long label. "  --mode
    // and|or|none" has 20 characters and gets 5 spaces; "  --png-crop plot|window" has 24 and gets
    // 1.
    label.resize(std::max(label.size() + 1, kHelpColumn), ' ');
    std::string help(paragraphs[p]);
    // The other spelling is named once, after the option's last paragraph. The help of a row with
    // an alias should therefore end in a full stop, as that of --colour does.
    if (!row.alias.empty() && p + 1 == paragraphs.size())
      help.append(" Also ").append(row.alias) += '.';
    for (const std::string_view line : Split(help, "\n")) {
      rows.append(label).append(line) += '\n';
      // Only the first line of a paragraph carries the label; the lines after it are indented by
      // 25 spaces.
      label.assign(kHelpColumn, ' ');
    }
  }
  return rows;
}

// Whether the combinations of options make sense; what is wrong, if not.
std::optional<std::string> CombinationProblem(Options& options) {
  // Standard output can carry only one kind of content. The checks run in order and the first
  // problem found is the one reported.
  if (options.csv == "-" && (options.json || options.trace))
    return std::string("--csv - and ") + (options.json ? "--json" : "--trace") +
           " cannot be combined: both print on standard output";
  if (options.csv == "-" && options.png == "-")
    return std::string("--csv - and --png - cannot be combined: both write to standard output");
  if (options.study != Study::Convergence && options.seeds_given)
    return "--seeds gives the samples of --study convergence";
  // Without a study only --plot is left to refuse; the checks below concern studies alone.
  if (options.study == Study::None) {
    if (options.plot) return "--plot draws a study: give --study convergence or spread";
    return std::nullopt;
  }
  // A study counts points without drawing them.
  if (options.trace) return "--trace draws presses, not a study";
  if (options.png) return "--png saves a press's drawing; a study draws with --plot";
  if (options.animate) return "--animate shows a press; a study draws with --plot";
  if (options.study == Study::Convergence && options.presses_given)
    return "--presses does not apply to --study convergence; --seeds K takes K samples";
  // This is why the options are not const here: the default count depends on the study. It can be
  // set only now, since --presses may stand before or after --study, and it must be set before the
  // test for 0 below.
  if (options.study == Study::Spread && !options.presses_given) options.presses = kSpreadPresses;
  // A spread study of 0 presses is accepted as long as no picture of it is wanted.
  if (options.study == Study::Spread && options.presses == 0 && options.plot)
    return std::string("--plot draws the presses of a spread study: give --presses 1 or more");
  return std::nullopt;
}

// A failure carries a message and no options; a success carries the options and an empty message.
ParseResult Fail(std::string message) {
  return {std::nullopt, std::move(message)};
}

}  // namespace

// The number of threads to use, at least 1 when the choice is left to the program:
// hardware_concurrency may return 0 when it cannot tell, and max turns that into 1.
unsigned JobsFor(const Options& options) {
  if (options.jobs != 0) return options.jobs;
  // Asked once: the system call costs more than a run of a few small presses.
  static const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  return processors;
}

std::string VersionLine() {
  return std::string("mcarea-cli ") + MCAREA_VERSION +
         "\nCopyright (c) 2026 the mcarea authors, released under the MIT licence.";
}

// The span does not own the rows; the table has static storage, so the span stays valid for the
// whole run.
std::span<const OptionRow> OptionTable() {
  return kOptionTable;
}

std::string UsageText() {
  std::string text(kUsageHead);
  for (const OptionRow& row : kOptionTable) text += UsageRows(row);
  return text += kUsageTail;
}

// Works in three steps: the options up to the first field text, then the rules between them, then
// the field texts. It stops at the first problem. Through both loops i is the index of the next
// unread argument, and after the first it is where the field texts begin.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::size_t i = 0;
  bool ended = false;  // by "--": what follows are field texts whatever they look like
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Seen only where an option could begin. After an option that needs a value, "--" is taken as
    // that value.
    if (arg == "--") {
      ++i;
      ended = true;
      break;
    }
    const OptionRow* row = ShortOption(arg);
    std::optional<std::string> value;  // joined to the name by "="
    std::string name;
    if (row != nullptr) {
      name = row->name;
    } else {
      // One dash is not enough for an option, so a negative number such as "-12.5" ends the
      // options without needing "--" before it.
      if (!arg.starts_with("--")) break;  // the first field text
      // Only the first "=" separates, so "--csv=a=b.csv" names the file "a=b.csv".
      const std::size_t equals = arg.find('=');
      name = arg.substr(0, equals);
      // "--csv=" gives an empty value, which is not the same as none: the next argument is then
      // not taken as the value, and the apply function decides whether empty is allowed.
      if (equals != std::string::npos) value = arg.substr(equals + 1);
      row = LongOption(name);
      if (row == nullptr) return Fail("unknown option '" + arg + "'");
    }
    if (!row->TakesValue() && value) return Fail(name + " takes no value");
    // The next argument is taken whatever it looks like: in "--mode --exact" the text "--exact"
    // goes to SetMode, which refuses it. The test for the end comes first, so that args is not
    // read past its last element.
    if (row->TakesValue() && !value) {
      if (i + 1 == args.size()) return Fail(name + " needs a value");
      value = args[++i];
    }
    if (auto problem = row->apply(options, value.value_or(""))) return Fail(std::move(*problem));
    // Help and version end the parsing at once, so what follows is not checked: "--help --bogus"
    // shows the help, while "--bogus --help" fails. The field texts may be missing here, and the
    // caller has to look at these flags before using them.
    if (options.help || options.version) return {options, {}};
  }
  // An option among the field texts was meant as one; "--" before the texts
  // makes it a text.
  if (!ended) {
    // Only exact option names are caught, so other texts that begin with dashes pass. The first
    // option found decides: help after a field text is granted, but not when another option stands
    // between them.
    for (std::size_t j = i; j < args.size(); ++j) {
      if (!IsOption(args[j])) continue;
      if (IsHelp(args[j])) {
        options.help = true;
        return {options, {}};
      }
      return Fail("options come before the field texts: '" + args[j] + "'");
    }
  }
  // Trace lines on standard output would break the JSON lines.
  if (options.trace && options.json) return Fail("--trace and --json cannot be combined");
  // The scale also serves the animation, whereas crop and style belong to the picture alone, so
  // the two tests differ.
  if (!options.png && !options.animate && options.png_scale_given)
    return Fail("--png-scale needs --png or --animate");
  if (!options.png && options.png_shape_given) return Fail("--png-crop and --png-style need --png");
  // Has to come after the loop, since it may fill in the count of presses and needs to know every
  // option that was given.
  if (auto problem = CombinationProblem(options)) return Fail(std::move(*problem));
  // When no field text is left, i equals the number of arguments and this gives 0.
  const std::size_t given = args.size() - std::min(i, args.size());
  // The count must match exactly: the copy below writes one element for each remaining argument
  // and would otherwise run past the end of fields or leave some of them unset.
  if (given != options.fields.size())
    return Fail("expected 10 field texts, got " + std::to_string(given));
  std::copy(args.begin() + static_cast<long>(i), args.end(), options.fields.begin());
  return {options, {}};
}

}  // namespace mcarea::cli
