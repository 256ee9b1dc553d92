// mcarea-cli: presses Build without a window and prints the result fields.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mcarea::cli {

// Runs the command line (without the program name); returns the exit status.
// A progress bar goes to err during long presses when err_is_terminal is set.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool err_is_terminal = false);

}  // namespace mcarea::cli
