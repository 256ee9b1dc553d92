// Runs a command through sh for tests that check the programs and files as
// a user's shell sees them; what it printed on standard output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace mcarea::testing {

struct ShellRun {
  int status;  // the exit status; -1 when it did not exit
  std::string out;
};

inline ShellRun RunShell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// text as one word of sh, whatever it holds.
inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The sanitizers' settings as words of sh, for a command that starts from an
// empty environment (env -i): a sanitized build runs with them there too.
inline constexpr char kSanitizerSettings[] =
    " ${ASAN_OPTIONS+\"ASAN_OPTIONS=$ASAN_OPTIONS\"}"
    " ${UBSAN_OPTIONS+\"UBSAN_OPTIONS=$UBSAN_OPTIONS\"}"
    " ${LSAN_OPTIONS+\"LSAN_OPTIONS=$LSAN_OPTIONS\"}";

}  // namespace mcarea::testing
