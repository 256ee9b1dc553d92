// The safe writer on its own, without Qt: what FindOutputTarget makes of a
// name, and how an OutputFile's pieces reach a file or a stream. What the
// command makes of it (its messages, its exit status, an ordinary user's
// permissions) is tested through mcarea-cli in tests/cli/outputoptions-test.cpp.
#include "output/outputfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "output/csvoutput.h"
#include "output/fdstreambuf.h"

namespace mcarea::output {
namespace {

using Kind = OutputTarget::Kind;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text, mode_t mode) {
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status.st_mode;
}

// Writing to a pipe whose reader has gone fails with EPIPE instead of ending
// the test program, while one of these lives.
class IgnoredBrokenPipe final {
 public:
  IgnoredBrokenPipe() : previous_(std::signal(SIGPIPE, SIG_IGN)) {}
  ~IgnoredBrokenPipe() { std::signal(SIGPIPE, previous_); }
  IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
  IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;

 private:
  void (*previous_)(int);
};

// A temporary folder of the test's own, removed with all it holds.
class SafeWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "mcarea-output-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  // The folder's entries, hidden ones too, in order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  OutputTarget Found(const std::string& name) const {
    const OutputTargetOrProblem found = FindOutputTarget(name);
    EXPECT_TRUE(found.target) << name << ": " << found.problem;
    return found.target.value_or(OutputTarget{});
  }

  std::string folder_;
};

// What is written for each kind of name: a link's target, and nothing in the
// folder but what was there, although the folder was tried for a new file.
TEST_F(SafeWriterTest, FindsWhatANameWrites) {
  WriteFile(Path("file"), "kept", 0644);
  ASSERT_EQ(symlink("file", Path("link").c_str()), 0);
  ASSERT_EQ(symlink(Path("file").c_str(), Path("absolute-link").c_str()), 0);
  ASSERT_EQ(symlink("absent", Path("dangling").c_str()), 0);
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("pipe", Path("pipe-link").c_str()), 0);
  const std::vector<std::string> before = Entries();

  const struct {
    std::string name;
    Kind kind;
    std::string path;
  } kCases[] = {
      {"-", Kind::StandardOutput, ""},
      {Path("new"), Kind::File, Path("new")},
      {Path("file"), Kind::File, Path("file")},
      {Path("link"), Kind::File, Path("file")},
      {Path("absolute-link"), Kind::File, Path("file")},
      {Path("dangling"), Kind::File, Path("absent")},
      {Path("pipe"), Kind::Stream, Path("pipe")},
      {Path("pipe-link"), Kind::Stream, Path("pipe")},
  };
  for (const auto& c : kCases) {
    const OutputTarget target = Found(c.name);
    EXPECT_EQ(target.kind, c.kind) << c.name;
    EXPECT_EQ(target.path, c.path) << c.name;
  }
  EXPECT_EQ(Entries(), before);
  EXPECT_EQ(ReadFile(Path("file")), "kept");
}

// A block device node of the test's own: only root can make one. It is
// refused before it is opened.
TEST_F(SafeWriterTest, ABlockDeviceIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "mknod needs root";
  ASSERT_EQ(mknod(Path("block").c_str(), S_IFBLK | 0600, makedev(7, 0)), 0);
  const OutputTargetOrProblem found = FindOutputTarget(Path("block"));
  EXPECT_FALSE(found.target);
  EXPECT_EQ(found.problem, "it is a block device");
}

// Both kinds of temporary: an unnamed one where the file system makes them,
// which shows in the folder not at all, and the named one beside the target
// where it does not (made here by turning the unnamed ones off).
class TemporaryTest : public SafeWriterTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SafeWriterTest::SetUp();
    if (GetParam()) {
      const int probe = open(folder_.c_str(), O_TMPFILE | O_WRONLY, 0600);
      if (probe < 0) GTEST_SKIP() << "this file system makes no unnamed files";
      close(probe);
    }
    AllowUnnamedTemporaries(GetParam());
  }
  void TearDown() override {
    AllowUnnamedTemporaries(true);
    SafeWriterTest::TearDown();
  }
  // How many entries the temporary adds to the folder while it is written.
  std::size_t TemporaryEntries() const { return GetParam() ? 0 : 1; }
};

// A file takes its place on Commit, with the earlier file's permissions (and
// owner, for root) or, new, those the umask gives; until then the earlier
// file is all there is.
TEST_P(TemporaryTest, AFileTakesItsPlaceOnlyOnCommit) {
  WriteFile(Path("old"), "an earlier output", 0640);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(Path("old").c_str(), 65534, 65534), 0);
  }
  // More than is gathered before a write, so that the temporary has some.
  const std::string bytes(100 * 1024, 'x');
  {
    OutputFile file(Found(Path("old")));
    file.Write(bytes);
    EXPECT_EQ(file.Problem(), std::nullopt);
    EXPECT_EQ(Entries().size(), 1 + TemporaryEntries());
    EXPECT_EQ(ReadFile(Path("old")), "an earlier output");
    EXPECT_EQ(file.Commit(), std::nullopt);
  }
  EXPECT_EQ(ReadFile(Path("old")), bytes);
  EXPECT_EQ(ModeOf(Path("old")), S_IFREG | 0640);
  if (root) {
    struct stat status {};
    ASSERT_EQ(stat(Path("old").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
  }

  const mode_t mask = umask(027);
  EXPECT_EQ(WriteOutput(Found(Path("new")), "a new output"), std::nullopt);
  umask(mask);
  EXPECT_EQ(ReadFile(Path("new")), "a new output");
  EXPECT_EQ(ModeOf(Path("new")), S_IFREG | 0640);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"new", "old"}));
}

// Left without Commit, or stopped before it, the earlier file stays and the
// temporary goes.
TEST_P(TemporaryTest, WithoutCommitTheEarlierFileStays) {
  WriteFile(Path("old"), "an earlier output", 0644);
  {
    OutputFile file(Found(Path("old")));
    file.Write(std::string(100 * 1024, 'x'));
  }
  EXPECT_EQ(ReadFile(Path("old")), "an earlier output");
  EXPECT_EQ(Entries(), std::vector<std::string>{"old"});

  volatile std::sig_atomic_t stop = 0;
  {
    OutputFile file(Found(Path("old")), &stop);
    file.Write("complete, but asked to stop");
    stop = SIGTERM;
    EXPECT_EQ(file.Commit(), "Interrupted system call");
  }
  EXPECT_EQ(ReadFile(Path("old")), "an earlier output");
  EXPECT_EQ(Entries(), std::vector<std::string>{"old"});
}

INSTANTIATE_TEST_SUITE_P(Output, TemporaryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

// The folder went away between finding the target and writing it: the
// failure is there from the opening on, for every writer over the file.
TEST_F(SafeWriterTest, AFolderThatWentAwayIsTheProblemFromTheStart) {
  ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
  const OutputTarget target = Found(Path("sub/new"));
  ASSERT_EQ(rmdir(Path("sub").c_str()), 0);

  OutputFile file(target);
  EXPECT_EQ(file.Problem(), "No such file or directory");
  file.Write("ignored");
  EXPECT_EQ(file.Commit(), "No such file or directory");
  EXPECT_EQ(WriteOutput(target, "ignored"), "No such file or directory");
  std::ostringstream standard_output;
  CsvOutput csv(target, standard_output);
  EXPECT_EQ(csv.Problem(), "No such file or directory");
  EXPECT_EQ(Entries(), std::vector<std::string>{});
}

// A pipe's reader has each piece as it is written, not at the end; a reader
// that goes makes the first failure, which stays the answer.
TEST_F(SafeWriterTest, AStreamGetsEachPieceAtOnce) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  // The reader opens first and does not wait, so that opening the stream
  // does not wait for it either.
  const int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const IgnoredBrokenPipe ignored;
  OutputFile file(Found(Path("pipe")));
  ASSERT_EQ(file.Problem(), std::nullopt);

  file.Write("first piece\n");
  char buffer[64] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 12);
  EXPECT_STREQ(buffer, "first piece\n");

  close(reader);
  file.Write("to nobody");
  EXPECT_EQ(file.Problem(), "Broken pipe");
  EXPECT_EQ(file.Commit(), "Broken pipe");
  EXPECT_TRUE(S_ISFIFO(ModeOf(Path("pipe"))));
  EXPECT_EQ(Entries(), std::vector<std::string>{"pipe"});
}

// A pipe found before the run and replaced during it by a file, or by a
// link to one, is not opened: the file would be written over without being
// truncated.
TEST_F(SafeWriterTest, AStreamIsOpenedOnlyIfItIsTheOneFound) {
  WriteFile(Path("other"), "another file's text", 0644);
  for (const bool by_link : {false, true}) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    const OutputTarget target = Found(Path("pipe"));
    ASSERT_EQ(target.kind, Kind::Stream);
    ASSERT_EQ(unlink(Path("pipe").c_str()), 0);
    if (by_link) {
      ASSERT_EQ(symlink("other", Path("pipe").c_str()), 0);
    } else {
      WriteFile(Path("pipe"), "a file in its place", 0644);
    }

    OutputFile file(target);
    EXPECT_EQ(file.Problem(), "it was replaced since it was checked") << by_link;
    file.Write("new");
    EXPECT_EQ(file.Commit(), "it was replaced since it was checked");
    EXPECT_EQ(ReadFile(Path("pipe")), by_link ? "another file's text" : "a file in its place");
    ASSERT_EQ(unlink(Path("pipe").c_str()), 0);
  }
  EXPECT_EQ(ReadFile(Path("other")), "another file's text");
}

// The names of an open descriptor are that descriptor, written as it is
// open: a file open for appending is appended to and never replaced, a pipe
// gets the bytes, one not open for writing is refused.
TEST_F(SafeWriterTest, ANameOfAnOpenDescriptorWritesIt) {
  WriteFile(Path("log"), "earlier\n", 0644);
  const int log = open(Path("log").c_str(), O_WRONLY | O_APPEND);
  const int read_only = open(Path("log").c_str(), O_RDONLY);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  ASSERT_GE(log, 0);
  ASSERT_GE(read_only, 0);
  const std::string fd = std::to_string(log);
  const std::string kNames[] = {"/dev/fd/" + fd, "/proc/self/fd/" + fd,
                                "/proc/" + std::to_string(getpid()) + "/fd/" + fd};
  for (const std::string& name : kNames) {
    const OutputTarget target = Found(name);
    EXPECT_EQ(target.kind, Kind::Descriptor) << name;
    EXPECT_EQ(target.descriptor, log) << name;
    EXPECT_EQ(WriteOutput(target, name + "\n"), std::nullopt) << name;
  }
  EXPECT_EQ(ReadFile(Path("log")),
            "earlier\n" + kNames[0] + "\n" + kNames[1] + "\n" + kNames[2] + "\n");
  EXPECT_EQ(Found("/dev/stdout").descriptor, STDOUT_FILENO);

  EXPECT_EQ(WriteOutput(Found("/dev/fd/" + std::to_string(pipe_ends[1])), "piped"), std::nullopt);
  char buffer[16] = {};
  EXPECT_EQ(read(pipe_ends[0], buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "piped");

  close(pipe_ends[0]);
  close(pipe_ends[1]);
  for (const int refused : {read_only, pipe_ends[1]}) {
    const OutputTargetOrProblem found = FindOutputTarget("/dev/fd/" + std::to_string(refused));
    EXPECT_FALSE(found.target) << refused;
    EXPECT_EQ(found.problem, "Bad file descriptor") << refused;
  }
  close(read_only);
  close(log);
  EXPECT_EQ(Entries(), std::vector<std::string>{"log"});
}

void NoteSignal(int) {}

// A write into a pipe that nobody reads waits until a signal comes; once the
// run is asked to stop, it gives way instead of waiting again. The signal is
// sent until the write has given way, however late the writer gets to it.
TEST_F(SafeWriterTest, AWriteThatWaitsGivesWayToAStop) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  struct sigaction note {
  }, previous{};
  note.sa_handler = &NoteSignal;  // without SA_RESTART, as mcarea-cli's
  sigemptyset(&note.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &note, &previous), 0);
  volatile std::sig_atomic_t stop = SIGUSR1;
  std::atomic<bool> done{false};
  const pthread_t writer = pthread_self();
  std::thread stopper([&] {
    while (!done) {
      pthread_kill(writer, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  // Far more than the pipe holds.
  EXPECT_EQ(WriteOutput(Found("/dev/fd/" + std::to_string(pipe_ends[1])), std::string(4 << 20, 'x'),
                        &stop),
            "Interrupted system call");
  done = true;
  stopper.join();
  sigaction(SIGUSR1, &previous, nullptr);
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

TEST(OutputFile, StandardOutputIsNotItsToWrite) {
  OutputFile file(OutputTarget{Kind::StandardOutput, {}});
  EXPECT_EQ(file.Problem(), "standard output is written by the runner");
}

TEST(OutputFile, AProblemIsReportedWithWhatAndWhere) {
  std::ostringstream err;
  ReportOutputProblem(err, "table", "out.csv", "it is a folder");
  EXPECT_EQ(err.str(), "mcarea-cli: cannot write the table to 'out.csv': it is a folder\n");
}

// CSV lines end in CR LF, on standard output as in a file; the file is
// there only once the table is finished.
TEST_F(SafeWriterTest, CsvLinesEndInCrLf) {
  std::ostringstream standard_output;
  CsvOutput to_standard_output(OutputTarget{Kind::StandardOutput, {}}, standard_output);
  CsvOutput to_file(Found(Path("table.csv")), standard_output);
  for (CsvOutput* csv : {&to_standard_output, &to_file}) {
    EXPECT_EQ(csv->Problem(), std::nullopt);
    csv->WriteLine("a,b");
    csv->WriteLine("1,\"x\"");
  }
  EXPECT_EQ(ReadFile(Path("table.csv")), "");
  EXPECT_EQ(to_standard_output.Finish(), std::nullopt);
  EXPECT_EQ(to_file.Finish(), std::nullopt);
  EXPECT_EQ(standard_output.str(), "a,b\r\n1,\"x\"\r\n");
  EXPECT_EQ(ReadFile(Path("table.csv")), "a,b\r\n1,\"x\"\r\n");
}

TEST(CsvOutput, AStandardOutputThatFailsIsReported) {
  std::ostringstream standard_output;
  standard_output.setstate(std::ios::badbit);
  CsvOutput csv(OutputTarget{Kind::StandardOutput, {}}, standard_output);
  csv.WriteLine("a,b");
  EXPECT_EQ(csv.Finish(), "the write failed");
}

// What does not fit the buffer goes out after what is in it, in order.
TEST_F(SafeWriterTest, TheStreamBufferKeepsTheOrder) {
  const int fd = open(Path("out").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  const std::string large(100 * 1024, 'x');
  {
    FdStreamBuf buffer(fd);
    std::ostream out(&buffer);
    out << "first\n" << large << "last\n" << std::flush;
    EXPECT_TRUE(out);
    EXPECT_EQ(buffer.Error(), "");
  }
  close(fd);
  EXPECT_EQ(ReadFile(Path("out")), "first\n" + large + "last\n");
}

// A lost write is kept as the system says it, and nothing goes after it.
TEST(FdStreamBuf, KeepsTheReasonOfTheFirstFailedWrite) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const IgnoredBrokenPipe ignored;
  {
    FdStreamBuf buffer(pipe_ends[1]);
    std::ostream out(&buffer);
    out << "read" << std::flush;
    char read_back[8] = {};
    EXPECT_EQ(read(pipe_ends[0], read_back, sizeof read_back), 4);
    close(pipe_ends[0]);
    out << "lost" << std::flush;
    EXPECT_FALSE(out);
    EXPECT_EQ(buffer.Error(), "Broken pipe");
  }
  close(pipe_ends[1]);
}

}  // namespace
}  // namespace mcarea::output
