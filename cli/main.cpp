#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "output/fdstreambuf.h"

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

void AskToStop(int signal) {
  g_stop_signal = signal;
}

// A pipe whose reader has gone shows as an error condition to poll, before
// any write fails.
std::string StandardOutputGone() {
  pollfd out{STDOUT_FILENO, 0, 0};
  if (poll(&out, 1, 0) == 1 && (out.revents & POLLERR) != 0) return std::strerror(EPIPE);
  return {};
}

int TerminalColumns() {
  winsize size{};
  return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Without SA_RESTART, so that a write blocked on a full pipe gives way too.
  struct sigaction stop {};
  stop.sa_handler = &AskToStop;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);

  mcarea::output::FdStreamBuf out_buffer(STDOUT_FILENO, &g_stop_signal);
  std::ostream out(&out_buffer);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const mcarea::cli::Console console{out,
                                     std::cerr,
                                     isatty(STDERR_FILENO) == 1,
                                     &TerminalColumns,
                                     &g_stop_signal,
                                     [&out_buffer] { return out_buffer.Error(); },
                                     &StandardOutputGone};
  return mcarea::cli::RunCli(args, console);
}
