#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/fdstreambuf.h"
#include "cli/runner.h"

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

void AskToStop(int signal) {
  g_stop_signal = signal;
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

  mcarea::cli::FdStreamBuf out_buffer(STDOUT_FILENO, &g_stop_signal);
  std::ostream out(&out_buffer);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const mcarea::cli::Console console{
      out, std::cerr, isatty(STDERR_FILENO) == 1, &TerminalColumns, &g_stop_signal, [&out_buffer] {
        return out_buffer.Error();
      }};
  return mcarea::cli::RunCli(args, console);
}
