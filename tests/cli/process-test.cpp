// mcarea-cli as a process among others: stopped by a signal, writing to a
// file that another program reads as it grows, showing its bar on a
// terminal.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cliprocess.h"

namespace mcarea::cli {
namespace {

using namespace std::chrono_literals;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::kClosed;
using testing::ReadFd;
using testing::StartCli;
using testing::WaitCli;

const std::vector<std::string> kLongPresses = cli::testing::With(
    {"--json", "--mode", "and", "--presses", "40"}, cli::testing::Example("30000000"));

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits until the file holds `lines` lines, for at most a minute.
bool WaitForLines(const QString& path, int lines) {
  for (auto until = std::chrono::steady_clock::now() + 60s;
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
    if (ReadAll(path).count('\n') >= lines) return true;
  }
  return false;
}

class ProcessTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
};

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Each press's line is in the file as soon as the press is done; a signal
// (the user's, or the terminal's that has gone) stops the run with every
// line whole, and the earlier picture and table untouched.
TEST_F(ProcessTest, ASignalKeepsEveryLineAndThePicture) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    WriteAll(Path("old.png"), "the picture of an earlier run");
    WriteAll(Path("old.csv"), "an earlier table");
    const int out =
        open(Path("part.jsonl").toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {"--png", Path("old.png").toStdString(), "--csv",
                                     Path("old.csv").toStdString()};
    args.insert(args.end(), kLongPresses.begin(), kLongPresses.end());
    const pid_t pid = StartCli(args, {.out_fd = out});
    close(out);
    ASSERT_TRUE(WaitForLines(Path("part.jsonl"), 2));
    kill(pid, signal);
    EXPECT_EQ(WaitCli(pid), 128 + signal);

    const QByteArray text = ReadAll(Path("part.jsonl"));
    EXPECT_TRUE(text.endsWith('\n'));
    const QList<QByteArray> lines = text.trimmed().split('\n');
    EXPECT_GE(lines.size(), 2);
    EXPECT_LT(lines.size(), 40);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QJsonDocument json = QJsonDocument::fromJson(lines[i]);
      EXPECT_EQ(json["press"].toInt(), i + 1) << lines[i].constData();
    }
    EXPECT_EQ(ReadAll(Path("old.png")), "the picture of an earlier run");
    EXPECT_EQ(ReadAll(Path("old.csv")), "an earlier table");
    // Nothing else: no temporary left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"old.csv", "old.png", "part.jsonl"}));
  }
}

// Output that cannot be written ends the run with status 4 and the system's
// reason, after at most the press that found it: here a run of 20000
// presses, which would take a quarter of a minute, ends at once.
TEST_F(ProcessTest, OutputThatCannotBeWrittenEndsTheRun) {
  auto args = kLongPresses;
  args[4] = "20000";       // presses, short of the generator's period
  args.back() = "100000";  // points
  const struct {
    const char* what;
    bool sigpipe_ignored;
    int status;
    std::string message;
  } kCases[] = {
      {"a pipe whose reader has gone, SIGPIPE ignored", true, 4,
       "mcarea-cli: cannot write to standard output: Broken pipe\n"},
      {"a pipe whose reader has gone", false, 1000 + SIGPIPE, ""},
  };
  for (const auto& c : kCases) {
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    close(out[0]);
    const pid_t pid =
        StartCli(args, {.out_fd = out[1], .err_fd = err[1], .ignore_sigpipe = c.sigpipe_ignored});
    close(out[1]);
    close(err[1]);
    const std::string message = ReadFd(err[0]);
    close(err[0]);
    EXPECT_EQ(WaitCli(pid), c.status) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }

  // Standard output closed.
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  const pid_t closed = StartCli(args, {.out_fd = kClosed, .err_fd = err[1]});
  close(err[1]);
  EXPECT_EQ(ReadFd(err[0]), "mcarea-cli: cannot write to standard output: Bad file descriptor\n");
  close(err[0]);
  EXPECT_EQ(WaitCli(closed), 4);
}

// A reader that goes away during a long press ends it there, with SIGPIPE
// ignored as without: a press of 2 * 10^9 points takes a quarter of a
// minute, the run ends within a few milliseconds of work. Without SIGPIPE
// ignored it ends as a write to the pipe would have ended it: by SIGPIPE,
// quietly, as `| head -1` expects.
TEST_F(ProcessTest, AReaderThatGoesEndsThePressItGoesIn) {
  auto args = kLongPresses;
  args[4] = "1";
  args.back() = "2000000000";
  for (const bool ignored : {true, false}) {
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    close(out[0]);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid =
        StartCli(args, {.out_fd = out[1], .err_fd = err[1], .ignore_sigpipe = ignored});
    close(out[1]);
    close(err[1]);
    const std::string message = ReadFd(err[0]);
    close(err[0]);
    EXPECT_EQ(WaitCli(pid), ignored ? 4 : 1000 + SIGPIPE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    if (ignored) {
      EXPECT_THAT(message, EndsWith("mcarea-cli: cannot write to standard output: Broken pipe\n"));
    } else {
      EXPECT_EQ(message, "");
    }
  }
}

// A full device of the test's own, in its folder: only root can make one.
TEST_F(ProcessTest, AFullDeviceEndsTheRun) {
  if (geteuid() != 0) GTEST_SKIP() << "mknod needs root";
  ASSERT_EQ(mknod(Path("full").toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const int out = open(Path("full").toLocal8Bit().constData(), O_WRONLY);
  ASSERT_GE(out, 0);
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  auto args = kLongPresses;
  args[4] = "20000";
  args.back() = "100000";
  const pid_t pid = StartCli(args, {.out_fd = out, .err_fd = err[1]});
  close(out);
  close(err[1]);
  EXPECT_EQ(ReadFd(err[0]),
            "mcarea-cli: cannot write to standard output: No space left on device\n");
  close(err[0]);
  EXPECT_EQ(WaitCli(pid), 4);
}

// A study stops at the first write that fails, as the presses do, with status
// 4 and the system's reason: whether its rows go out as it runs (JSON lines)
// or at its end (the CSV table, the text table). Each would run for a minute.
TEST_F(ProcessTest, AStudyEndsAtOutputThatCannotBeWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "mknod needs root";
  ASSERT_EQ(mknod(Path("full").toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const std::vector<std::string> kSpread = {"--study", "spread", "--presses", "20000"};
  const std::vector<std::string> kConvergence = {"--study", "convergence"};
  const struct {
    const char* what;
    std::vector<std::string> study;
    std::vector<std::string> format;
    std::string n;
    bool full;  // a full device; else a pipe whose reader has gone, SIGPIPE ignored
    std::string reason;
  } kCases[] = {
      {"spread, JSON on a full device",
       kSpread,
       {"--json"},
       "100000",
       true,
       "No space left on device"},
      {"spread, text on a full device", kSpread, {}, "1000", true, "No space left on device"},
      {"convergence, CSV on a full device",
       kConvergence,
       {"--csv", "-"},
       "1000000",
       true,
       "No space left on device"},
      {"spread, JSON to a reader gone", kSpread, {"--json"}, "100000", false, "Broken pipe"},
      {"spread, text to a reader gone", kSpread, {}, "100000", false, "Broken pipe"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = c.study;
    args.insert(args.end(), c.format.begin(), c.format.end());
    for (const std::string& arg : cli::testing::With({"--mode", "and"}, cli::testing::Example(c.n)))
      args.push_back(arg);
    int out[2], err[2];
    if (c.full) {
      out[1] = open(Path("full").toLocal8Bit().constData(), O_WRONLY);
      ASSERT_GE(out[1], 0);
    } else {
      ASSERT_EQ(pipe(out), 0);
      close(out[0]);
    }
    ASSERT_EQ(pipe(err), 0);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid =
        StartCli(args, {.out_fd = out[1], .err_fd = err[1], .ignore_sigpipe = !c.full});
    close(out[1]);
    close(err[1]);
    const std::string message = ReadFd(err[0]);
    close(err[0]);
    EXPECT_EQ(WaitCli(pid), 4) << c.what;
    EXPECT_EQ(message, "mcarea-cli: cannot write to standard output: " + c.reason + "\n") << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << c.what;
  }
}

// The folder's entries, hidden ones too.
QStringList EntriesOf(const QTemporaryDir& dir) {
  return QDir(dir.path())
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Whether the process has its handler for the signal in place, as the
// system shows it.
bool Catches(pid_t pid, int signal) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("SigCgt:"))
      return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
  }
  return false;
}

// Sends the signal until the process has ended, for at most a minute: a
// signal that comes just before a wait begins leaves that wait to the next.
// The exit status, or -1 when it did not end (it is then killed).
int StopWith(pid_t pid, int signal) {
  for (auto until = std::chrono::steady_clock::now() + 60s;
       std::chrono::steady_clock::now() < until;) {
    if (Catches(pid, signal)) kill(pid, signal);
    std::this_thread::sleep_for(200ms);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }
  kill(pid, SIGKILL);
  WaitCli(pid);
  return -1;
}

const std::vector<std::string> kLargePicture =
    cli::testing::With({"--mode", "and", "--png-scale", "8"}, cli::testing::Example("1000"));

// A signal during the save of a large picture (about a second of encoding
// after the press line) stops it with the signal's status, and the earlier
// picture stays. A signal that comes only after the save says nothing, so
// the run is tried again then.
TEST_F(ProcessTest, ASignalDuringTheSaveKeepsTheEarlierPicture) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    WriteAll(Path("keep.png"), "the picture of an earlier run");
    const int out =
        open(Path("out.txt").toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {"--png", Path("keep.png").toStdString()};
    args.insert(args.end(), kLargePicture.begin(), kLargePicture.end());
    const pid_t pid = StartCli(args, {.out_fd = out});
    close(out);
    ASSERT_TRUE(WaitForLines(Path("out.txt"), 1));
    kill(pid, SIGTERM);
    const int status = WaitCli(pid);
    if (status == 0) continue;
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(ReadAll(Path("keep.png")), "the picture of an earlier run");
    EXPECT_EQ(EntriesOf(dir), QStringList({"keep.png", "out.txt"}));
    return;
  }
  ADD_FAILURE() << "the save was over before the signal came, five times";
}

// A pipe whose reader does not read holds the picture's writer for as long
// as it likes; a signal still stops the run.
TEST_F(ProcessTest, AWriteIntoAPipeThatNobodyReadsIsStopped) {
  const QByteArray pipe_path = Path("pipe.png").toLocal8Bit();
  ASSERT_EQ(mkfifo(pipe_path.constData(), 0600), 0);
  // Open, so that the writer's opening does not wait, and never read.
  const int reader = open(pipe_path.constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::vector<std::string> args = {"--png", pipe_path.toStdString()};
  args.insert(args.end(), kLargePicture.begin(), kLargePicture.end());
  const int out = open("/dev/null", O_WRONLY);
  const pid_t pid = StartCli(args, {.out_fd = out});
  close(out);
  // The picture is larger than the pipe holds: once it is full, the writer waits.
  int waiting = 0;
  for (auto until = std::chrono::steady_clock::now() + 60s;
       std::chrono::steady_clock::now() < until && waiting < 65536;
       std::this_thread::sleep_for(20ms))
    ioctl(reader, FIONREAD, &waiting);
  EXPECT_EQ(waiting, 65536);
  EXPECT_EQ(StopWith(pid, SIGTERM), 128 + SIGTERM);
  close(reader);
}

// A study whose table goes to a pipe waits for the pipe's reader; a signal
// ends the wait with the signal's status, not as a failure of the table.
TEST_F(ProcessTest, AWaitForAPipesReaderIsStopped) {
  const QByteArray pipe_path = Path("pipe.csv").toLocal8Bit();
  ASSERT_EQ(mkfifo(pipe_path.constData(), 0600), 0);
  int err[2];
  ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
  const pid_t pid = StartCli(
      cli::testing::With({"--study", "spread", "--mode", "and", "--csv", pipe_path.toStdString()},
                         cli::testing::Example("1000")),
      {.err_fd = err[1]});
  close(err[1]);
  EXPECT_EQ(StopWith(pid, SIGINT), 128 + SIGINT);
  EXPECT_EQ(ReadFd(err[0]), "");
  close(err[0]);
}

// A reader that has read enough (`| head -1`) ends a long run quietly, by
// SIGPIPE as any program in a pipe, and the table's file is left behind in
// no form.
TEST_F(ProcessTest, AReaderThatHasReadEnoughEndsTheRunQuietly) {
  int out[2], err[2];
  // Only the test holds the reader.
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
  const pid_t pid = StartCli(cli::testing::With({"--mode", "and", "--presses", "1000000", "--csv",
                                                 Path("t.csv").toStdString()},
                                                cli::testing::Example("1000")),
                             {.out_fd = out[1], .err_fd = err[1]});
  close(out[1]);
  close(err[1]);
  std::string first;
  for (char c = 0; c != '\n' && read(out[0], &c, 1) == 1;) first += c;
  close(out[0]);
  EXPECT_EQ(first, "press 1: count \"65\", area \"  16.640\"\n");
  EXPECT_EQ(WaitCli(pid), 1000 + SIGPIPE);
  EXPECT_EQ(ReadFd(err[0]), "");
  close(err[0]);
  EXPECT_EQ(EntriesOf(dir), QStringList());
}

// The file size limit (`ulimit -f`) reached during a save stops the run as a
// signal does, the earlier picture whole.
TEST_F(ProcessTest, TheFileSizeLimitStopsTheRun) {
  WriteAll(Path("keep.png"), "the picture of an earlier run");
  std::vector<std::string> args = {"--png", Path("keep.png").toStdString()};
  args.insert(args.end(), kLargePicture.begin(), kLargePicture.end());
  const cli::testing::CliRun run =
      cli::testing::RunCliProcess(args, {.file_size_limit = 64 * 1024, .keep_sigxfsz = true});
  EXPECT_EQ(run.status, 128 + SIGXFSZ);
  EXPECT_EQ(ReadAll(Path("keep.png")), "the picture of an earlier run");
  EXPECT_EQ(EntriesOf(dir), QStringList({"keep.png"}));
}

// Where the file system makes unnamed files, a file is written into one
// that gets its name only when complete: not even SIGKILL leaves a part.
TEST_F(ProcessTest, NotEvenSigkillLeavesAPartialFile) {
  const int probe = open(dir.path().toLocal8Bit().constData(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "this file system makes no unnamed files";
  close(probe);
  WriteAll(Path("old.csv"), "an earlier table");
  const int out =
      open(Path("part.jsonl").toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = {"--csv", Path("old.csv").toStdString(), "--png",
                                   Path("new.png").toStdString()};
  args.insert(args.end(), kLongPresses.begin(), kLongPresses.end());
  const pid_t pid = StartCli(args, {.out_fd = out});
  close(out);
  ASSERT_TRUE(WaitForLines(Path("part.jsonl"), 2));
  kill(pid, SIGKILL);
  EXPECT_EQ(WaitCli(pid), 1000 + SIGKILL);
  EXPECT_EQ(ReadAll(Path("old.csv")), "an earlier table");
  EXPECT_EQ(EntriesOf(dir), QStringList({"old.csv", "part.jsonl"}));
}

// A standard output or error that the caller closed is lost output (status
// 4), and no file of the run takes its place: the table stays as it was.
TEST_F(ProcessTest, AClosedStandardStreamIsNoPlaceForTheTable) {
  const std::vector<std::string> table =
      cli::testing::With({"--mode", "and", "--presses", "3", "--csv", Path("t.csv").toStdString()},
                         cli::testing::Example("1000"));
  int err[2];
  ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
  const pid_t closed_out = StartCli(table, {.out_fd = kClosed, .err_fd = err[1]});
  close(err[1]);
  EXPECT_EQ(ReadFd(err[0]), "mcarea-cli: cannot write to standard output: Bad file descriptor\n");
  close(err[0]);
  EXPECT_EQ(WaitCli(closed_out), 4);

  // With --png - the press lines go to standard error.
  std::vector<std::string> lines_on_err = {"--png", "-"};
  lines_on_err.insert(lines_on_err.end(), table.begin(), table.end());
  const int out = open("/dev/null", O_WRONLY);
  const pid_t closed_err = StartCli(lines_on_err, {.out_fd = out, .err_fd = kClosed});
  close(out);
  EXPECT_EQ(WaitCli(closed_err), 4);
  EXPECT_EQ(EntriesOf(dir), QStringList());
}

// Reads what the terminal got for about `time`.
std::string ReadTerminal(int master, std::chrono::milliseconds time) {
  std::string text;
  for (auto until = std::chrono::steady_clock::now() + time;
       std::chrono::steady_clock::now() < until;) {
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0)
      text.append(buffer, static_cast<std::size_t>(n));
    else
      std::this_thread::sleep_for(10ms);
  }
  return text;
}

// The lines of the bar as drawn, each between "\r" and the clearing of the
// rest of the line.
std::vector<std::string> BarLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t end = text.find("\x1b[K"); end != std::string::npos;
       end = text.find("\x1b[K", end + 1)) {
    const std::size_t start = text.rfind('\r', end);
    if (start != std::string::npos && end > start + 1)
      lines.push_back(text.substr(start + 1, end - start - 1));
  }
  return lines;
}

void SetColumns(int fd, unsigned short columns) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  ioctl(fd, TIOCSWINSZ, &size);
}

TEST_F(ProcessTest, TheBarFitsTheTerminalAndIsWipedWhenStopped) {
  int master = -1, terminal = -1;
  ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  fcntl(master, F_SETFL, O_NONBLOCK);
  SetColumns(terminal, 60);
  const int out =
      open(Path("out.jsonl").toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  auto args = kLongPresses;
  args.back() = "2000000000";  // many seconds a press
  // One press at a time, each with its own bar ("press 1 ..."); presses on
  // threads share one bar over all of them.
  args.insert(args.begin(), {"--jobs", "1"});
  const pid_t pid = StartCli(args, {.out_fd = out, .err_fd = terminal});
  close(out);

  const std::string wide = ReadTerminal(master, 1500ms);
  SetColumns(terminal, 30);
  // What was drawn before the resize may still be on its way.
  const std::string between = ReadTerminal(master, 300ms);
  const std::string narrow = ReadTerminal(master, 1000ms);
  kill(pid, SIGINT);
  EXPECT_EQ(WaitCli(pid), 130);
  const std::string last = wide + between + narrow + ReadTerminal(master, 300ms);
  close(terminal);
  close(master);

  const auto wide_lines = BarLines(wide);
  ASSERT_FALSE(wide_lines.empty()) << wide;
  for (const std::string& line : wide_lines) {
    EXPECT_THAT(line, HasSubstr(" of 2000000000 points"));
    EXPECT_LE(line.size(), 59u) << line;
  }
  const auto narrow_lines = BarLines(narrow);
  ASSERT_FALSE(narrow_lines.empty()) << narrow;
  for (const std::string& line : narrow_lines) EXPECT_LE(line.size(), 29u) << line;
  // The bar takes what the percentage leaves of the 29 columns: 16 at "0%",
  // 15 from "10%" on (a slow build may still be below 1%).
  EXPECT_THAT(narrow_lines.back(), ::testing::MatchesRegex(R"(press 1 \[[#-]{14,16}\] [0-9]+%)"));
  EXPECT_EQ(narrow_lines.back().size(), 29u) << narrow_lines.back();
  EXPECT_THAT(last, EndsWith("\r\x1b[K"));
  EXPECT_EQ(ReadAll(Path("out.jsonl")), "");  // stopped in the first press
}

}  // namespace
}  // namespace mcarea::cli
