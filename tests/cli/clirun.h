// What the tests of mcarea-cli share: its command line run in the test's own
// process with what it printed kept, the worked example's fields, and the
// reading of the files and lines that it wrote.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "support/examplefields.h"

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
  const auto fields = mcarea::testing::ExampleFields(n);
  return {fields.begin(), fields.end()};
}

// The options, "--", then the fields.
inline std::vector<std::string> With(std::vector<std::string> options,
                                     const std::vector<std::string>& fields) {
  options.push_back("--");
  options.insert(options.end(), fields.begin(), fields.end());
  return options;
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text's lines, without their "\n" (a CR before it stays).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace mcarea::cli::testing
