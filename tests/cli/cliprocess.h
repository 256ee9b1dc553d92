// mcarea-cli started as a process of its own, for the tests that need what
// only a process has: standard output and error on descriptors of the test's
// choosing, signals, another user, a limit on the size of files. The tests
// that include it define MCAREA_CLI, the path of the program.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "clirun.h"

namespace mcarea::cli::testing {

// How a test starts mcarea-cli.
inline constexpr int kClosed = -2;
struct ProcessStart {
  int out_fd = -1;  // standard output: -1 the test's own, kClosed closed
  int err_fd = -1;  // standard error: -1 the test's own, kClosed closed
  // Inherits SIGPIPE ignored, as from a shell that ignores it.
  bool ignore_sigpipe = false;
  // Runs as the ordinary user nobody, when the test runs as root.
  bool as_nobody = false;
  // A write past this size fails with EFBIG (SIGXFSZ ignored), or with
  // keep_sigxfsz raises SIGXFSZ, as in a shell after `ulimit -f`.
  rlim_t file_size_limit = RLIM_INFINITY;
  bool keep_sigxfsz = false;
};

inline pid_t StartCli(const std::vector<std::string>& args, const ProcessStart& how = {}) {
  std::vector<std::string> command;
  if (how.as_nobody && geteuid() == 0)
    command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  command.push_back(MCAREA_CLI);
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (how.out_fd == kClosed) close(STDOUT_FILENO);
    if (how.out_fd >= 0) dup2(how.out_fd, STDOUT_FILENO);
    if (how.err_fd == kClosed) close(STDERR_FILENO);
    if (how.err_fd >= 0) dup2(how.err_fd, STDERR_FILENO);
    if (how.ignore_sigpipe) signal(SIGPIPE, SIG_IGN);
    if (how.file_size_limit != RLIM_INFINITY) {
      if (!how.keep_sigxfsz) signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{how.file_size_limit, how.file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The exit status, or 1000 + the signal that ended it.
inline int WaitCli(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// Everything until the end of the input.
inline std::string ReadFd(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

// A whole run with its standard output and error kept (how's descriptors are
// replaced by pipes of the run's own).
inline CliRun RunCliProcess(const std::vector<std::string>& args, ProcessStart how = {}) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {-1, "", ""};
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return {-1, "", ""};
  }
  how.out_fd = out[1];
  how.err_fd = err[1];
  const pid_t pid = StartCli(args, how);
  close(out[1]);
  close(err[1]);
  // Both at once, so that neither pipe fills while the other is read.
  std::string err_text;
  std::thread err_reader([&] { err_text = ReadFd(err[0]); });
  const std::string out_text = ReadFd(out[0]);
  err_reader.join();
  close(out[0]);
  close(err[0]);
  return {WaitCli(pid), out_text, err_text};
}

}  // namespace mcarea::cli::testing
