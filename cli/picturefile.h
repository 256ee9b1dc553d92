// Where --png writes its picture, found before any press, and the writing
// itself. A regular file or a new name is replaced whole or not at all
// (written beside it, then renamed over it, keeping its permissions); a
// symlink is followed and its target replaced, the link kept; a character
// device or a pipe is written as a stream; "-" is standard output. Anything
// else is refused with what it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mcarea::cli {

struct PictureTarget {
  enum class Kind { StandardOutput, File, Stream };
  Kind kind = Kind::File;
  std::string path;  // what is written: a symlink's target; empty for standard output
};

struct PictureTargetOrProblem {
  std::optional<PictureTarget> target;
  std::string problem;  // why nothing can be written there, when there is no target
};

// Looks at what `name` is and whether it can be written, without writing it.
PictureTargetOrProblem FindPictureTarget(const std::string& name);

// Writes the bytes to a file or a stream target; the system's reason when it
// fails. A failed file leaves the earlier one whole and no temporary behind.
std::optional<std::string> WritePicture(const PictureTarget& target, std::string_view bytes);

}  // namespace mcarea::cli
