// mcarea-cli: presses Build without a window and prints the result fields.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mcarea::cli {

// The exit statuses, as --help and the manual list them.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitPressFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitPictureFailed = 3;

// Runs the command line (without the program name); returns the exit status.
// A progress bar goes to err during long presses when err_is_terminal is set.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool err_is_terminal = false);

}  // namespace mcarea::cli
