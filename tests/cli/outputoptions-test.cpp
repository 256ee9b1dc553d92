// Where --png, --plot and --csv write: regular files replaced whole with
// their permissions, symlinks followed and kept, devices and pipes written as
// streams and never replaced, everything else refused before any press; run
// in process as the test's user, and as a process of an ordinary user where
// permissions matter. Everything happens in the test's own temporary folder.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/runner.h"
#include "cliprocess.h"
#include "clirun.h"
#include "support/shell.h"

namespace mcarea::cli {
namespace {

using mcarea::testing::RunShell;
using mcarea::testing::ShellQuoted;
using testing::CliRun;
using ::testing::EndsWith;
using testing::Example;
using testing::RunCliProcess;
using testing::With;

const char kPressLine[] = "press 1: count \"65\", area \"  16.640\"\n";
const QByteArray kPngStart("\x89PNG\r\n\x1a\n");

// One of the options that write a file, and a run of it.
struct Writer {
  std::string option;
  std::string suffix;            // what its names end in (--plot's type follows it)
  std::string what;              // what its messages call the output
  std::vector<std::string> run;  // the other options and the fields
  QByteArray start;              // how what it writes begins
  // The run's own name, for the cases.
  std::string Name() const { return option.substr(2); }
  std::vector<std::string> Args(const std::string& path) const {
    std::vector<std::string> args = {option, path};
    args.insert(args.end(), run.begin(), run.end());
    return args;
  }
};

const Writer kWriters[] = {
    {"--png", ".png", "picture", With({"--mode", "and", "--colour", "red"}, Example("1000")),
     kPngStart},
    // Forty presses make a table larger than the failed save's limit below.
    {"--csv", ".csv", "table", With({"--mode", "and", "--presses", "40"}, Example("1000")),
     "press,mode,count_text"},
    {"--plot", ".svg", "picture",
     With({"--study", "convergence", "--mode", "and"}, Example("1000")), "<?xml version"},
};

void PrintTo(const Writer& writer, std::ostream* out) {
  *out << writer.option;
}

CliRun RunWriting(const Writer& writer, const std::string& path) {
  return testing::Cli(writer.Args(path));
}

std::string Problem(const Writer& writer, const std::string& path, const std::string& problem) {
  return "mcarea-cli: cannot write the " + writer.what + " to '" + path + "': " + problem + "\n";
}

QByteArray ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const std::string& path, const char* text, mode_t mode) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(write(fd, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
  close(fd);
  chmod(path.c_str(), mode);  // whatever the umask
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status.st_mode;
}

bool IsRoot() {
  return geteuid() == 0;
}

class OutputFolderTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
  // The folder's entries, to see that no temporary is left behind.
  QStringList Entries() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir;
};

class OutputFileTest : public OutputFolderTest, public ::testing::WithParamInterface<Writer> {
 protected:
  // A name with the writer's ending.
  std::string Named(const std::string& stem) const { return stem + GetParam().suffix; }
  bool Written(const std::string& path) const { return ReadAll(path).startsWith(GetParam().start); }
};

TEST_P(OutputFileTest, AFileIsReplacedWholeWithItsPermissions) {
  const std::string old = Named("old");
  for (const mode_t mode : {0600, 0640, 0644}) {
    WriteFile(Path(old), "an earlier output", mode);
    const CliRun run = RunWriting(GetParam(), Path(old));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Written(Path(old)));
    EXPECT_EQ(ModeOf(Path(old)), S_IFREG | mode);
    EXPECT_EQ(Entries(), QStringList({QString::fromStdString(old)}));
  }
  // A new file gets the permissions the umask gives.
  const mode_t mask = umask(022);
  ASSERT_EQ(RunWriting(GetParam(), Path(Named("new"))).status, 0);
  umask(mask);
  EXPECT_EQ(ModeOf(Path(Named("new"))), S_IFREG | 0644);
}

TEST_P(OutputFileTest, ASymlinkIsFollowedAndKept) {
  const std::string target = Named("target"), link = Named("link"), chain = "sub/" + Named("chain"),
                    dangling = Named("dangling"), absent = Named("absent");
  WriteFile(Path(target), "an earlier output", 0640);
  ASSERT_EQ(symlink(target.c_str(), Path(link).c_str()), 0);
  ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
  ASSERT_EQ(symlink(("../" + link).c_str(), Path(chain).c_str()), 0);
  ASSERT_EQ(symlink(absent.c_str(), Path(dangling).c_str()), 0);
  for (const std::string& name : {link, chain}) {
    WriteFile(Path(target), "an earlier output", 0640);
    const CliRun run = RunWriting(GetParam(), Path(name));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(S_ISLNK(ModeOf(Path(name)))) << name;
    EXPECT_TRUE(Written(Path(target))) << name;
    EXPECT_EQ(ModeOf(Path(target)), S_IFREG | 0640) << name;
  }
  // A link to a name that does not exist yet makes it.
  ASSERT_EQ(RunWriting(GetParam(), Path(dangling)).status, 0);
  EXPECT_TRUE(S_ISLNK(ModeOf(Path(dangling))));
  EXPECT_TRUE(Written(Path(absent)));
}

TEST_P(OutputFileTest, APipeIsWrittenAsAStreamAndStaysAPipe) {
  const std::string pipe = Named("pipe"), link = Named("pipe-link");
  ASSERT_EQ(mkfifo(Path(pipe).c_str(), 0600), 0);
  ASSERT_EQ(symlink(pipe.c_str(), Path(link).c_str()), 0);
  for (const std::string& name : {pipe, link}) {
    // Read without Qt: the first thread that Qt meets becomes its main thread.
    std::string received;
    std::thread reader([&] { received = testing::ReadFile(Path(pipe)); });
    const CliRun run = RunWriting(GetParam(), Path(name));
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(QByteArray::fromStdString(received).startsWith(GetParam().start)) << name;
    EXPECT_TRUE(S_ISFIFO(ModeOf(Path(pipe))));
  }
  EXPECT_EQ(Entries(), QStringList({QString::fromStdString(link), QString::fromStdString(pipe)}));
}

// Device nodes of the test's own, in its folder: only root can make them.
TEST_P(OutputFileTest, ADeviceIsWrittenAndNeverReplaced) {
  if (!IsRoot()) GTEST_SKIP() << "mknod needs root";
  const std::string null = Named("null"), full = Named("full"), link = Named("null-link");
  ASSERT_EQ(mknod(Path(null).c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(mknod(Path(full).c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  ASSERT_EQ(symlink(null.c_str(), Path(link).c_str()), 0);

  for (const std::string& name : {null, link}) {
    const CliRun run = RunWriting(GetParam(), Path(name));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(S_ISCHR(ModeOf(Path(null))));
  }
  const CliRun on_full = RunWriting(GetParam(), Path(full));
  EXPECT_EQ(on_full.status, 3);
  EXPECT_THAT(on_full.err, EndsWith(Problem(GetParam(), Path(full), "No space left on device")));
  EXPECT_TRUE(S_ISCHR(ModeOf(Path(full))));
  EXPECT_EQ(Entries().size(), 3);
}

TEST_P(OutputFileTest, WhatCannotBeWrittenIsRefusedBeforeAnyPress) {
  const std::string file = Named("file"), folder = Named("folder"),
                    folder_link = Named("folder-link"), loop = Named("loop");
  WriteFile(Path(file), "an output", 0644);
  ASSERT_EQ(mkdir(Path(folder).c_str(), 0755), 0);
  ASSERT_EQ(symlink(folder.c_str(), Path(folder_link).c_str()), 0);
  ASSERT_EQ(symlink(loop.c_str(), Path(loop).c_str()), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = Path(Named("socket"));
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string long_name(300, 'a');

  struct Case {
    std::string path;
    std::string problem;
  };
  std::vector<Case> cases = {
      {Path(folder), "it is a folder"},
      {Path(folder_link), "it is a folder"},
      {socket_path, "it is a socket"},
      {Path("missing/" + Named("x")), "the folder " + Path("missing") + " does not exist"},
      {Path(file + "/" + Named("x")), "'" + Path(file) + "' is not a folder"},
      {Path(Named(long_name)), "the name is too long for the file system"},
      {Path(loop), "it is a loop of symbolic links"},
  };
  // --plot takes only names that end in its types.
  if (GetParam().option != "--plot")
    cases.push_back({Path(Named("new") + "/"), "it names a folder"});
  for (const Case& c : cases) {
    const CliRun run = RunWriting(GetParam(), c.path);
    EXPECT_EQ(run.status, 3) << c.path;
    EXPECT_EQ(run.out, "") << c.path;  // no press ran
    EXPECT_EQ(run.err, Problem(GetParam(), c.path, c.problem));
  }
  close(sock);
  EXPECT_EQ(ReadAll(Path(file)), "an output");
  EXPECT_TRUE(S_ISSOCK(ModeOf(socket_path)));
}

// What root may do and an ordinary user may not: a read-only file, a folder
// without write permission.
TEST_P(OutputFileTest, AnOrdinaryUserIsRefusedWhatTheSystemRefuses) {
  const Writer& writer = GetParam();
  const std::string read_only = Path(Named("read-only")), closed = Path("closed/" + Named("x")),
                    open = Path("open/" + Named("x"));
  ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0777), 0);
  WriteFile(read_only, "a kept output", 0444);
  ASSERT_EQ(mkdir(Path("closed").c_str(), 0555), 0);

  const CliRun refused = RunCliProcess(writer.Args(read_only), {.as_nobody = true});
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, Problem(writer, read_only, "the file is not writable: Permission denied"));
  EXPECT_EQ(ReadAll(read_only), "a kept output");

  const CliRun in_closed = RunCliProcess(writer.Args(closed), {.as_nobody = true});
  EXPECT_EQ(in_closed.status, 3);
  EXPECT_EQ(in_closed.out, "");
  EXPECT_EQ(in_closed.err, Problem(writer, closed,
                                   "cannot create a file in the folder " + Path("closed") +
                                       ": Permission denied"));

  // Root writes both, as the system lets it, and the file keeps its mode.
  if (IsRoot()) {
    EXPECT_EQ(RunCliProcess(writer.Args(read_only)).status, 0);
    EXPECT_EQ(ModeOf(read_only), S_IFREG | 0444);
    EXPECT_EQ(RunCliProcess(writer.Args(closed)).status, 0);
  }
  // And the ordinary user writes where it may.
  ASSERT_EQ(mkdir(Path("open").c_str(), 0700), 0);
  ASSERT_EQ(chmod(Path("open").c_str(), 0777), 0);
  const CliRun allowed = RunCliProcess(writer.Args(open), {.as_nobody = true});
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_TRUE(Written(open));
  // And replaces its own file, with nothing left beside it.
  WriteFile(open, "an earlier output", 0644);
  if (IsRoot()) {
    ASSERT_EQ(chown(open.c_str(), 65534, 65534), 0);
  }
  const CliRun replaced = RunCliProcess(writer.Args(open), {.as_nobody = true});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_TRUE(Written(open));
  EXPECT_EQ(QDir(QString::fromStdString(Path("open"))).entryList(QDir::Files | QDir::Hidden),
            QStringList({QString::fromStdString(Named("x"))}));
}

// A save that fails halfway says why and leaves the old file whole.
TEST_P(OutputFileTest, AFailedSaveSaysWhyAndKeepsTheOldFile) {
  const std::string old = Named("old");
  WriteFile(Path(old), "an earlier output", 0644);
  const CliRun run = RunCliProcess(GetParam().Args(Path(old)), {.file_size_limit = 1000});
  EXPECT_EQ(run.status, 3);
  // (Qt may say something of its own before it, as a process without a runtime folder.)
  EXPECT_THAT(run.err, EndsWith(Problem(GetParam(), Path(old), "File too large")));
  EXPECT_EQ(ReadAll(Path(old)), "an earlier output");
  EXPECT_EQ(Entries(), QStringList({QString::fromStdString(old)}));
}

INSTANTIATE_TEST_SUITE_P(Cli, OutputFileTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return info.param.Name(); });

// A run stopped before its end writes nothing: an earlier file stays whole.
TEST_F(OutputFolderTest, AStoppedRunKeepsTheEarlierFile) {
  int files = 0;
  for (const Writer& writer : kWriters) {
    const std::string old = Path("old" + writer.suffix);
    ++files;
    WriteFile(old, "an earlier output", 0644);
    std::ostringstream out, err;
    const volatile std::sig_atomic_t stop = SIGINT;
    const int status = RunCli(writer.Args(old), Console{out, err, false, nullptr, &stop, {}, {}});
    EXPECT_EQ(status, 128 + SIGINT) << writer.option;
    EXPECT_EQ(ReadAll(old), "an earlier output") << writer.option;
    EXPECT_EQ(Entries().size(), files) << writer.option;  // and no temporary
  }
}

TEST(OutputFile, StandardOutputTakesThePictureAndStandardErrorTheLines) {
  const CliRun run = RunWriting(kWriters[0], "-");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(QByteArray::fromStdString(run.out).startsWith(kPngStart));
  EXPECT_EQ(run.err, kPressLine);
}

// A stream buffer that refuses its first write and takes the rest, as a
// device that is full for a moment.
class RefusesFirstWrite final : public std::stringbuf {
 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (!refused_) {
      refused_ = true;
      return 0;
    }
    return std::stringbuf::xsputn(s, n);
  }

 private:
  bool refused_ = false;
};

// The press lines go to standard error when standard output takes the
// picture, and their loss is standard error's, not standard output's.
TEST(OutputFile, LinesLostOnStandardErrorAreSaidToBe) {
  std::ostringstream out;
  RefusesFirstWrite err_buffer;
  std::ostream err(&err_buffer);
  EXPECT_EQ(RunCli(kWriters[0].Args("-"), out, err), 4);
  EXPECT_EQ(err_buffer.str(), "mcarea-cli: cannot write to standard error\n");
  EXPECT_EQ(out.str(), "");  // the run ended with its first press
}

// /dev/stdout and the other names of an open descriptor are that
// descriptor, as the shell opened it: a pipe gets the table, a file opened
// for appending (>>) keeps what it held.
TEST_F(OutputFolderTest, StandardOutputByNameIsWrittenAsItIsOpen) {
  const std::vector<std::string> args =
      With({"--mode", "and", "--presses", "2", "--csv", "/dev/stdout"}, Example("1000"));
  const std::string kTable =
      "press,mode,count_text,area_text,error,points,count,estimate\r\n"
      "1,\"and\",\"65\",\"  16.640\",,1000,65,16.64\r\n"
      "press 1: count \"65\", area \"  16.640\"\n"
      "2,\"and\",\"52\",\"  13.312\",,1000,52,13.312\r\n"
      "press 2: count \"52\", area \"  13.312\"\n";
  const CliRun piped = RunCliProcess(args);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, kTable);

  WriteFile(Path("log.txt"), "an earlier line\n", 0644);
  const int log = open(Path("log.txt").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(log, 0);
  const pid_t pid = testing::StartCli(args, {.out_fd = log});
  close(log);
  EXPECT_EQ(testing::WaitCli(pid), 0);
  EXPECT_EQ(ReadAll(Path("log.txt")), QByteArray::fromStdString("an earlier line\n" + kTable));
  EXPECT_EQ(Entries(), QStringList({"log.txt"}));
}

// A read-only mount refuses root as anyone: a bind mount of the test's own
// folder, read-only, in a mount namespace of the run's own, so that nothing
// outside the run sees it.
TEST_F(OutputFolderTest, AReadOnlyMountIsRefusedBeforeAnyPress) {
  if (!IsRoot()) GTEST_SKIP() << "a mount needs root";
  ASSERT_EQ(mkdir(Path("ro").c_str(), 0755), 0);
  WriteFile(Path("ro/old.png"), "a kept picture", 0644);
  const std::string ro = Path("ro");
  if (RunShell("unshare -m true 2>/dev/null").status != 0)
    GTEST_SKIP() << "no mount namespace here";
  const struct {
    std::string name;
    std::string problem;
  } kCases[] = {
      {"new.png", "cannot create a file in the folder " + ro + ": Read-only file system"},
      {"old.png", "the file is not writable: Read-only file system"},
  };
  std::string fields;
  for (const std::string& field : Example("1000")) fields += " " + field;
  for (const auto& c : kCases) {
    const std::string command =
        "unshare -m sh -c " +
        ShellQuoted("mount --bind -o ro " + ShellQuoted(ro) + " " + ShellQuoted(ro) + " && " +
                    MCAREA_CLI + " --png " + ShellQuoted(ro + "/" + c.name) + " --" + fields +
                    " 2>&1; echo \" status $?\"");
    EXPECT_EQ(RunShell(command).out, "mcarea-cli: cannot write the picture to '" + ro + "/" +
                                         c.name + "': " + c.problem + "\n status 3\n");
  }
  EXPECT_EQ(ReadAll(Path("ro/old.png")), "a kept picture");
}

// A file bound over another (as containers mount their configuration) is
// the root of a mount, over which nothing can be renamed: it is refused
// before any press, in a mount namespace of the run's own.
TEST_F(OutputFolderTest, ABindMountedFileIsRefusedBeforeAnyPress) {
  if (!IsRoot()) GTEST_SKIP() << "a mount needs root";
  if (RunShell("unshare -m true 2>/dev/null").status != 0)
    GTEST_SKIP() << "no mount namespace here";
  WriteFile(Path("bound.csv"), "a kept table", 0644);
  WriteFile(Path("source.csv"), "the mounted table", 0644);
  std::string fields;
  for (const std::string& field : Example("1000")) fields += " " + field;
  const std::string command =
      "unshare -m sh -c " +
      ShellQuoted("mount --bind " + ShellQuoted(Path("source.csv")) + " " +
                  ShellQuoted(Path("bound.csv")) + " && " + MCAREA_CLI + " --mode and --csv " +
                  ShellQuoted(Path("bound.csv")) + " --" + fields + " 2>&1; echo \" status $?\"");
  EXPECT_EQ(RunShell(command).out, "mcarea-cli: cannot write the table to '" + Path("bound.csv") +
                                       "': it is a mount point, which cannot be replaced\n"
                                       " status 3\n");
  EXPECT_EQ(ReadAll(Path("bound.csv")), "a kept table");
  EXPECT_EQ(ReadAll(Path("source.csv")), "the mounted table");
}

}  // namespace
}  // namespace mcarea::cli
