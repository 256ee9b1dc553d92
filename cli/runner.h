// mcarea-cli: presses Build without a window and prints the result fields.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mcarea::cli {

// Runs the command line (without the program name); returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace mcarea::cli
