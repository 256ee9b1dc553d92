// Runs mcarea-cli's command line in the test's own process and keeps what it
// printed, for the tests of the presses and the studies.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"

namespace mcarea::cli::testing {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

inline CliRun Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

// The worked example's fields with n points.
inline std::vector<std::string> Example(const std::string& n) {
  return {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", n};
}

// The options, "--", then the fields.
inline std::vector<std::string> With(std::vector<std::string> options,
                                     const std::vector<std::string>& fields) {
  options.push_back("--");
  options.insert(options.end(), fields.begin(), fields.end());
  return options;
}

}  // namespace mcarea::cli::testing
