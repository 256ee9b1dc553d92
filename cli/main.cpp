#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "formats/language.h"
#include "output/fdstreambuf.h"

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;
pthread_t g_main_thread;
bool g_catching_sigpipe = false;

// The signals that end a run: asked by the user (SIGINT, SIGTERM), the
// terminal gone (SIGHUP), a reader gone (SIGPIPE), the file size limit
// reached (SIGXFSZ). Each lets the run stop where it is and clean up.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ};

void AskToStop(int signal) {
  g_stop_signal = signal;
  // Whatever waits in a system call on the main thread (a write to a pipe
  // nobody reads, the opening of a pipe nobody opens) has to give way too,
  // and only the thread that takes a signal is interrupted.
  if (pthread_equal(pthread_self(), g_main_thread) == 0) pthread_kill(g_main_thread, signal);
}

void CatchStopSignals() {
  g_main_thread = pthread_self();
  // Without SA_RESTART, so that a write blocked on a full pipe gives way too.
  struct sigaction stop {};
  stop.sa_handler = &AskToStop;
  sigemptyset(&stop.sa_mask);
  for (const int signal : kStopSignals) {
    // The caller's own wish stays: a terminal that nohup ignores, a reader's
    // loss that the shell ignores (writes then fail with EPIPE), a size
    // limit that gives EFBIG. SIGINT and SIGTERM always stop the run.
    struct sigaction inherited {};
    if (signal != SIGINT && signal != SIGTERM && sigaction(signal, nullptr, &inherited) == 0 &&
        inherited.sa_handler == SIG_IGN)
      continue;
    if (sigaction(signal, &stop, nullptr) == 0 && signal == SIGPIPE) g_catching_sigpipe = true;
  }
}

// Standard input, output and error that the caller closed are given
// /dev/null opened the other way, so that no file the run opens takes their
// numbers (a table would get the press lines), and writing one fails as it
// would have: closed output is lost output.
void OccupyClosedStandardDescriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (null < 0) std::_Exit(mcarea::cli::kExitOutputFailed);
    if (null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

// A pipe whose reader has gone shows as an error condition to poll, before
// any write fails. It ends the run as a write would: by SIGPIPE, unless the
// caller ignores that.
std::string StandardOutputGone() {
  pollfd out{STDOUT_FILENO, 0, 0};
  if (poll(&out, 1, 0) != 1 || (out.revents & POLLERR) == 0) return {};
  if (!g_catching_sigpipe) return std::strerror(EPIPE);
  raise(SIGPIPE);
  return {};
}

int TerminalColumns() {
  winsize size{};
  return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The lesson's language, for the whole run: before any thread starts.
  mcarea::formats::ChooseLanguageAtStart();
  OccupyClosedStandardDescriptors();
  CatchStopSignals();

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
  const int status = mcarea::cli::RunCli(args, console);
  if (g_stop_signal == SIGPIPE) {
    // A reader that has gone, as `| head -1` leaves: the run ends quietly,
    // by the signal itself, as any program in a pipe does, once its files
    // are cleaned up.
    signal(SIGPIPE, SIG_DFL);
    raise(SIGPIPE);
  }
  return status;
}
