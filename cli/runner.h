// mcarea-cli: presses Build without a window and prints the result fields.
#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "output/outputfile.h"

namespace mcarea::cli {

// The exit statuses, as --help and the manual list them; a run that a
// signal stops ends with 128 + its number.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitPressFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFileFailed =
    3;  // a file of --png, --csv, --plot or --animate could not be written
inline constexpr int kExitOutputFailed = 4;
inline constexpr int kExitSignalBase = 128;

// What the runner reaches of the world besides its arguments.
struct Console {
  std::ostream& out;
  std::ostream& err;
  // A progress bar and the first-try hints go to err when it is a terminal.
  bool err_is_terminal = false;
  // The width of err's terminal in columns, asked at every redraw of the bar;
  // 0 or none: not known.
  int (*columns)() = nullptr;
  // The number of a signal that asks the run to stop, 0 while none has.
  const volatile std::sig_atomic_t* stop_signal = nullptr;
  // Why writing to out failed, as the system says it; none: not known.
  std::function<std::string()> out_error;
  // Why out can no longer be written although no write has failed yet (a
  // pipe whose reader has gone), asked now and then during a long press;
  // empty while it can be written, none: not asked.
  std::function<std::string()> out_gone;
};

// Where the run's output files go (--png, --csv, --plot, --animate), each
// found before any press.
struct OutputTargets {
  std::optional<output::OutputTarget> png;
  std::optional<output::OutputTarget> animation;
  std::optional<output::OutputTarget> csv;
  std::optional<output::OutputTarget> plot;
};

// Reports that standard output could not be written, with the system's reason
// or, when it knows none, `known`; returns kExitOutputFailed.
int ReportOutputFailure(const Console& console, const std::string& known = {});

// A file name or an option's value as a message on standard error shows it:
// escaped as the press lines escape their fields, so that a control
// character in it sends the terminal no command.
std::string ShownName(const std::string& name);

// Reports that the picture or the table (`what`) cannot be written to the
// file `name`, and why, both shown as ShownName shows them.
void ReportFileProblem(std::ostream& err, const char* what, const std::string& name,
                       const std::string& problem);

// Reports a usage error with the usage line, its values escaped as ShownName
// escapes them; returns kExitUsage.
int ReportUsageError(const std::string& error, std::ostream& err);

// Warns on err when `presses` presses of `points` points (1 or more) take the
// generator's whole period, after which the points repeat earlier ones.
void WarnOfRepeats(std::int64_t presses, std::int32_t points, std::ostream& err);

// How many presses of `points` points a thread takes at once, out of
// `presses` on `jobs` threads: enough to outweigh handing them over, few
// enough that every thread has several batches.
std::int64_t BatchSize(std::int64_t presses, std::int32_t points, unsigned jobs);

// Runs the command line (without the program name); returns the exit status.
int RunCli(const std::vector<std::string>& args, const Console& console);

// The same on streams alone, as tests and benchmarks run it.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool err_is_terminal = false);

}  // namespace mcarea::cli
