// Where an output file goes (for mcarea-cli the picture of --png, the
// study's picture of --plot, the table of --csv), found before anything runs,
// and the writing itself. A regular file or a new name is replaced whole or not
// at all (written beside it, then renamed over it, keeping its permissions);
// a symlink is followed and its target replaced, the link kept; a character
// device or a pipe is written as a stream; a name of an open descriptor
// (/dev/stdout, /dev/fd/N, a shell's >(...)) is that descriptor, written as
// it is open; "-" is standard output. Anything else is refused with what it is.
#pragma once

#include <csignal>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace mcarea::output {

struct OutputTarget {
  enum class Kind { StandardOutput, File, Stream, Descriptor };
  Kind kind = Kind::File;
  std::string path;  // what is written: a symlink's target; empty for standard output
  // A stream as it was found, so that what is opened later is that one: its
  // device and inode numbers and its type (an inode's number is soon given
  // to a new file).
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint32_t type = 0;
  int descriptor = -1;  // a Descriptor's number
};

// The flag that a signal handler sets to the number of a signal that asks
// the run to stop; 0 while none has. Writing gives way to it.
using StopFlag = const volatile std::sig_atomic_t*;

struct OutputTargetOrProblem {
  std::optional<OutputTarget> target;
  std::string problem;  // why nothing can be written there, when there is no target
};

// Looks at what `name` is and whether it can be written, without writing it.
OutputTargetOrProblem FindOutputTarget(const std::string& name);

// One output written in pieces as they come: a file into a temporary file
// beside it, which Commit puts in its place; a stream straight through, so
// that a pipe's reader has each piece at once. The temporary has no name at
// all where the file system allows (O_TMPFILE) and is named only once it is
// complete, so that nothing partial stays whatever ends the program;
// elsewhere it is a hidden file beside the target. Left without Commit (a
// failure, a stop) it removes its temporary, and the earlier file stays as
// it was. Once *stop is set, writing gives way and nothing is committed.
class OutputFile final {
 public:
  // Opens a file, stream or descriptor target: makes the temporary, or opens
  // the stream (for a pipe, that waits for its reader).
  explicit OutputFile(OutputTarget target, StopFlag stop = nullptr);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The first failure, from opening on, in the system's words; nothing while
  // everything could be written.
  const std::optional<std::string>& Problem() const { return problem_; }
  // Writes the bytes (a file's are gathered a while first); nothing more
  // once a write has failed.
  void Write(std::string_view bytes);
  // Writes what is gathered and puts a file in its place; the first failure.
  std::optional<std::string> Commit();

 private:
  bool Flush();
  void Fail(int error);

  bool Stopped() const { return stop_ != nullptr && *stop_ != 0; }

  OutputTarget target_;
  StopFlag stop_;
  int fd_ = -1;
  std::string temporary_;  // a named temporary, until it is renamed or removed
  std::string gathered_;
  std::optional<std::string> problem_;
};

// Writes the whole output to a file or a stream target at once; the
// system's reason when it fails.
std::optional<std::string> WriteOutput(const OutputTarget& target, std::string_view bytes,
                                       StopFlag stop = nullptr);

// Whether temporaries may be made without a name where the file system
// allows; on unless a test turns it off to exercise the named ones.
void AllowUnnamedTemporaries(bool allowed);

// "mcarea-cli: cannot write the `what` to 'name': problem" on err.
void ReportOutputProblem(std::ostream& err, const char* what, const std::string& name,
                         const std::string& problem);

}  // namespace mcarea::output
