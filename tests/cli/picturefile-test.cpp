// Where --png writes: regular files replaced whole with their permissions,
// symlinks followed and kept, devices and pipes written as streams and never
// replaced, everything else refused before any press; run in process as the
// test's user, and as a process of an ordinary user where permissions
// matter. Everything happens in the test's own temporary folder.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/runner.h"
#include "support/shell.h"

namespace mcarea::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// These follow "--png PATH" in a run. The "--" ends the options, so that values such as "-4" are
// taken as the ten fields and not as options.
const std::vector<std::string> kExample = {"--mode", "and", "--colour", "red", "--",
                                           "-4",     "-4",  "4",        "0",   "4",
                                           "-2",     "-2",  "6",        "6",   "1000"};
// The line the example's single press prints, compared in full. Finding it, or finding nothing, is
// how the tests tell whether a run reached the press or was refused before it.
const char kPressLine[] = "press 1: count \"65\", area \"  16.640\"\n";
// The eight-byte PNG signature. It holds no zero byte, so building it from a C string keeps all of
// it.
const QByteArray kPngStart("\x89PNG\r\n\x1a\n");

// The result of a run, in process or as a process of its own. RunProcess also uses status values
// no exit code can have: -1 and 1000 plus a signal number.
struct CliRun {
  int status;
  std::string out, err;
};

// Runs in the test's own process, so the test's user and umask apply to the file that is written.
CliRun RunWithPicture(const std::string& path) {
  std::vector<std::string> args = {"--png", path};
  args.insert(args.end(), kExample.begin(), kExample.end());
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Gives an empty array when the file cannot be opened, which fails the callers' checks for a
// signature or a known text. On a named pipe the open waits for a writer, and the read goes on
// until the writer closes.
QByteArray ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because gtest's ASSERT macros need it.
void WriteFile(const std::string& path, const char* text, mode_t mode) {
  // The mode given here counts only when the file is created. A file already at 0600 would stay so
  // when 0640 is asked for, which is why chmod follows. A new file of mode 0444 can still be
  // filled through this descriptor.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(write(fd, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
  close(fd);
  chmod(path.c_str(), mode);  // whatever the umask
}

// Uses lstat, so a symlink is reported as a link and not as its target. The result holds the type
// bits as well as the permissions, and stays 0, which is no file type, if the path does not exist.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status.st_mode;
}

bool IsRoot() {
  return geteuid() == 0;
}

// gtest builds a new fixture for each test, so each has its own empty folder, and the exact
// listings below see only what that test made.
class PictureFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
  // The folder's entries, to see that no temporary is left behind.
  QStringList Entries() const {
    // Hidden brings in names that start with a dot, and System brings in pipes, sockets, devices
    // and dangling links, which QDir otherwise leaves out. QDir sorts by name, so expected lists
    // are written in that order.
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir;
};

TEST_F(PictureFileTest, AFileIsReplacedWholeWithItsPermissions) {
  // 0600 and 0640 differ from the 0644 that a new file gets under the common umask 022, so a save
  // that lost the old permissions would show.
  for (const mode_t mode : {0600, 0640, 0644}) {
    WriteFile(Path("old.png"), "an earlier picture", mode);
    const CliRun run = RunWithPicture(Path("old.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kPressLine);
    EXPECT_TRUE(ReadAll(Path("old.png")).startsWith(kPngStart));
    // Compares the whole st_mode, so a changed file type fails here as well as a changed
    // permission.
    EXPECT_EQ(ModeOf(Path("old.png")), S_IFREG | mode);
    EXPECT_EQ(Entries(), QStringList({"old.png"}));
  }
  // A new file gets the permissions the umask gives.
  const mode_t mask = umask(022);
  ASSERT_EQ(RunWithPicture(Path("new.png")).status, 0);
  umask(mask);
  // With umask 022, the usual 0666 for a new file becomes 0644.
  EXPECT_EQ(ModeOf(Path("new.png")), S_IFREG | 0644);
}

TEST_F(PictureFileTest, ASymlinkIsFollowedAndKept) {
  WriteFile(Path("target.png"), "an earlier picture", 0640);
  ASSERT_EQ(symlink("target.png", Path("link.png").c_str()), 0);
  ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
  // A relative link is resolved from the folder that holds it: sub/chain.png leads to link.png one
  // level up, and that leads to target.png.
  ASSERT_EQ(symlink("../link.png", Path("sub/chain.png").c_str()), 0);
  ASSERT_EQ(symlink("absent.png", Path("dangling.png").c_str()), 0);
  for (const char* name : {"link.png", "sub/chain.png"}) {
    // Put back for each name, so the second round cannot pass on the picture left by the first.
    WriteFile(Path("target.png"), "an earlier picture", 0640);
    const CliRun run = RunWithPicture(Path(name));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(S_ISLNK(ModeOf(Path(name)))) << name;
    EXPECT_TRUE(ReadAll(Path("target.png")).startsWith(kPngStart)) << name;
    EXPECT_EQ(ModeOf(Path("target.png")), S_IFREG | 0640) << name;
  }
  // A link to a name that does not exist yet makes it.
  ASSERT_EQ(RunWithPicture(Path("dangling.png")).status, 0);
  EXPECT_TRUE(S_ISLNK(ModeOf(Path("dangling.png"))));
  EXPECT_TRUE(ReadAll(Path("absent.png")).startsWith(kPngStart));
}

TEST_F(PictureFileTest, APipeIsWrittenAsAStreamAndStaysAPipe) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("pipe", Path("pipe-link.png").c_str()), 0);
  for (const char* name : {"pipe", "pipe-link.png"}) {
    QByteArray received;
    // Opening a named pipe blocks until the other end is opened too, so reading and writing must
    // happen in two threads. The reader opens the pipe itself even when the run goes through the
    // link.
    std::thread reader([&] { received = ReadAll(Path("pipe")); });
    const CliRun run = RunWithPicture(Path(name));
    // The thread fills `received` by reference, so it must have ended before the check reads it.
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(received.startsWith(kPngStart)) << name;
    EXPECT_TRUE(S_ISFIFO(ModeOf(Path("pipe"))));
  }
  EXPECT_EQ(Entries(), QStringList({"pipe", "pipe-link.png"}));
}

// Device nodes of the test's own, in its folder: only root can make them.
TEST_F(PictureFileTest, ADeviceIsWrittenAndNeverReplaced) {
  if (!IsRoot()) GTEST_SKIP() << "mknod needs root";
  // On Linux, character device 1:3 is the null device, which accepts and drops what is written,
  // and 1:7 is the full device, where each write fails for lack of space. With nodes of its own, a
  // wrong replacement would hit these and not the system's.
  ASSERT_EQ(mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  ASSERT_EQ(symlink("null", Path("null-link.png").c_str()), 0);

  for (const char* name : {"null", "null-link.png"}) {
    const CliRun run = RunWithPicture(Path(name));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(S_ISCHR(ModeOf(Path("null"))));
  }
  const CliRun full = RunWithPicture(Path("full"));
  EXPECT_EQ(full.status, 3);
  // The full device can be opened, so the press runs and prints its line. The failure comes only
  // with the write, which is why status 3 goes with output here, unlike the refusals before a
  // press.
  EXPECT_EQ(full.out, kPressLine);
  EXPECT_EQ(full.err, "mcarea-cli: cannot write the picture to '" + Path("full") +
                          "': No space left on device\n");
  EXPECT_TRUE(S_ISCHR(ModeOf(Path("full"))));
  EXPECT_EQ(Entries(), QStringList({"full", "null", "null-link.png"}));
}

TEST_F(PictureFileTest, WhatCannotBeWrittenIsRefusedBeforeAnyPress) {
  WriteFile(Path("file.png"), "a picture", 0644);
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink("folder", Path("folder-link.png").c_str()), 0);
  // The link names itself, so following it never ends.
  ASSERT_EQ(symlink("loop.png", Path("loop.png").c_str()), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = Path("socket");
  // sun_path is a fixed array, so the length is checked before the copy. Strictly less leaves room
  // for the terminating zero.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  // Binding is what creates the socket's entry in the folder; it remains after the descriptor is
  // closed.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // With ".png" this makes a name of 304 bytes, past the 255 that common Linux file systems allow.
  const std::string long_name(300, 'a');

  // Each path with the reason expected after it. The two with a final slash differ in what exists:
  // file.png is a regular file and so "is not a folder", while new.png does not exist and the
  // slash alone makes it name a folder.
  const struct {
    std::string path;
    std::string problem;
  } kCases[] = {
      {Path("folder"), "it is a folder"},
      {Path("folder-link.png"), "it is a folder"},
      {Path("socket"), "it is a socket"},
      {Path("missing/x.png"), "the folder " + Path("missing") + " does not exist"},
      {Path("file.png/x.png"), "'" + Path("file.png") + "' is not a folder"},
      {Path("file.png/"), "'" + Path("file.png") + "' is not a folder"},
      {Path("new.png/"), "it names a folder"},
      {Path(long_name + ".png"), "the name is too long for the file system"},
      {Path("loop.png"), "it is a loop of symbolic links"},
  };
  for (const auto& c : kCases) {
    const CliRun run = RunWithPicture(c.path);
    EXPECT_EQ(run.status, 3) << c.path;
    EXPECT_EQ(run.out, "") << c.path;  // no press ran
    EXPECT_EQ(run.err,
              "mcarea-cli: cannot write the picture to '" + c.path + "': " + c.problem + "\n");
  }
  close(sock);
  // Two cases used this file as if it were a folder; its content must be untouched.
  EXPECT_EQ(ReadAll(Path("file.png")), "a picture");
  EXPECT_TRUE(S_ISSOCK(ModeOf(Path("socket"))));
}

TEST_F(PictureFileTest, StandardOutputTakesThePictureAndStandardErrorTheLines) {
  const CliRun run = RunWithPicture("-");
  EXPECT_EQ(run.status, 0);
  // The conversion goes by length, so zero bytes inside the picture do not cut it short.
  EXPECT_TRUE(QByteArray::fromStdString(run.out).startsWith(kPngStart));
  EXPECT_EQ(run.err, kPressLine);
}

// A process of mcarea-cli, as root or, with `as_nobody`, as the ordinary
// user nobody; its exit status, standard output and error.
CliRun RunProcess(const std::vector<std::string>& args, bool as_nobody,
                  rlim_t file_size_limit = RLIM_INFINITY) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {-1, "", ""};
  std::vector<std::string> command;
  // Only root can and need change user. When the tests already run as an ordinary user, the
  // command runs as that user and the same refusals are expected.
  if (as_nobody && IsRoot())
    command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  command.push_back(MCAREA_CLI);
  command.insert(command.end(), args.begin(), args.end());
  // execv wants a null-terminated array of pointers. They point into the strings of `command`,
  // which must not change from here on.
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(err[0]);
    // Set in the child only, so the test process keeps its own limits. Both the limit and the
    // ignored signal survive execv.
    if (file_size_limit != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
      const rlimit limit{file_size_limit, file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit leaves without running the exit handlers or flushing the
    // stdio buffers copied from the test process.
    _exit(127);
  }
  // A pipe reports its end only when no write end is open, so the parent must close its copies or
  // the reads below would never finish.
  close(out[1]);
  close(err[1]);
  auto drain = [](int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
  };
  std::string err_text;
  // Both pipes are emptied at once. Read one after the other, a child that filled the second pipe
  // would block while the parent still waited on the first.
  std::thread err_reader([&] { err_text = drain(err[0]); });
  const std::string out_text = drain(out[0]);
  err_reader.join();
  int status = 0;
  waitpid(pid, &status, 0);
  // Exit statuses go up to 255, so a death by signal cannot be mistaken for one: signal 9 gives
  // 1009.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status), out_text, err_text};
}

std::vector<std::string> WithPicture(const std::string& path) {
  std::vector<std::string> args = {"--png", path};
  args.insert(args.end(), kExample.begin(), kExample.end());
  return args;
}

// What root may do and an ordinary user may not: a read-only file, a folder
// without write permission.
TEST_F(PictureFileTest, AnOrdinaryUserIsRefusedWhatTheSystemRefuses) {
  // QTemporaryDir makes a folder only its owner can enter. Opening it to everyone lets the other
  // user reach the paths, and means the refusal of read-only.png comes from the file's own mode
  // and not from its folder.
  ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0777), 0);
  WriteFile(Path("read-only.png"), "a kept picture", 0444);
  // 0555 lets the user enter and list the folder but not create an entry in it.
  ASSERT_EQ(mkdir(Path("closed").c_str(), 0555), 0);

  const CliRun read_only = RunProcess(WithPicture(Path("read-only.png")), true);
  EXPECT_EQ(read_only.status, 3);
  EXPECT_EQ(read_only.out, "");
  EXPECT_EQ(read_only.err, "mcarea-cli: cannot write the picture to '" + Path("read-only.png") +
                               "': the file is not writable: Permission denied\n");
  EXPECT_EQ(ReadAll(Path("read-only.png")), "a kept picture");

  const CliRun closed = RunProcess(WithPicture(Path("closed/x.png")), true);
  EXPECT_EQ(closed.status, 3);
  EXPECT_EQ(closed.out, "");
  EXPECT_EQ(closed.err, "mcarea-cli: cannot write the picture to '" + Path("closed/x.png") +
                            "': cannot create a file in the folder " + Path("closed") +
                            ": Permission denied\n");

  // Root writes both, as the system lets it, and the file keeps its mode.
  if (IsRoot()) {
    EXPECT_EQ(RunProcess(WithPicture(Path("read-only.png")), false).status, 0);
    EXPECT_EQ(ModeOf(Path("read-only.png")), S_IFREG | 0444);
    EXPECT_EQ(RunProcess(WithPicture(Path("closed/x.png")), false).status, 0);
  }
  // And the ordinary user writes where it may.
  ASSERT_EQ(mkdir(Path("open").c_str(), 0700), 0);
  // mkdir's mode is reduced by the umask, chmod's is not.
  ASSERT_EQ(chmod(Path("open").c_str(), 0777), 0);
  const CliRun open = RunProcess(WithPicture(Path("open/x.png")), true);
  EXPECT_EQ(open.status, 0) << open.err;
  EXPECT_TRUE(ReadAll(Path("open/x.png")).startsWith(kPngStart));
}

// A read-only mount refuses root as anyone: a bind mount of the test's own
// folder, read-only, in a mount namespace of the run's own, so that nothing
// outside the run sees it.
TEST_F(PictureFileTest, AReadOnlyMountIsRefusedBeforeAnyPress) {
  if (!IsRoot()) GTEST_SKIP() << "a mount needs root";
  ASSERT_EQ(mkdir(Path("ro").c_str(), 0755), 0);
  WriteFile(Path("ro/old.png"), "a kept picture", 0644);
  const std::string ro = Path("ro");
  // Even root may lack the right to make a mount namespace, for instance in a container, so this
  // is tried first.
  if (testing::RunShell("unshare -m true 2>/dev/null").status != 0)
    GTEST_SKIP() << "no mount namespace here";
  const struct {
    std::string name;
    std::string problem;
  } kCases[] = {
      {"new.png", "cannot create a file in the folder " + ro + ": Read-only file system"},
      {"old.png", "the file is not writable: Read-only file system"},
  };
  for (const auto& c : kCases) {
    // The path is quoted for the inner shell, then the whole command again for the outer one, so
    // that $? is expanded inside and gives the status of mcarea-cli. Its two outputs are joined,
    // so a press line would show up in the comparison.
    const std::string command =
        "unshare -m sh -c " +
        testing::ShellQuoted("mount --bind -o ro " + testing::ShellQuoted(ro) + " " +
                             testing::ShellQuoted(ro) + " && " + MCAREA_CLI + " --png " +
                             testing::ShellQuoted(ro + "/" + c.name) +
                             " -- -4 -4 4 0 4 -2 -2 6 6 1000 2>&1; echo \" status $?\"");
    EXPECT_EQ(testing::RunShell(command).out, "mcarea-cli: cannot write the picture to '" + ro +
                                                  "/" + c.name + "': " + c.problem +
                                                  "\n status 3\n");
  }
  EXPECT_EQ(ReadAll(Path("ro/old.png")), "a kept picture");
}

// A save that fails halfway says why and leaves the old file whole.
TEST_F(PictureFileTest, AFailedSaveSaysWhyAndKeepsTheOldFile) {
  WriteFile(Path("old.png"), "an earlier picture", 0644);
  // The picture is larger than the 1000 bytes allowed, so the write fails partway, after the place
  // was accepted and the press ran.
  const CliRun run = RunProcess(WithPicture(Path("old.png")), false, 1000);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, kPressLine);
  EXPECT_EQ(run.err,
            "mcarea-cli: cannot write the picture to '" + Path("old.png") + "': File too large\n");
  EXPECT_EQ(ReadAll(Path("old.png")), "an earlier picture");
  // The partly written data must not stay behind under another name either.
  EXPECT_EQ(Entries(), QStringList({"old.png"}));
}

}  // namespace
}  // namespace mcarea::cli
