#include "output/outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ostream>
#include <utility>

namespace mcarea::output {
namespace {

std::string SystemError(int error) {
  return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first leading part of path that exists and is no folder, for a path
// that the system found "not a directory".
std::string FirstNonFolder(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    struct stat status {};
    if (stat(part.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) return part;
  }
  return path;
}

// Built by appending: GCC 12 at -O2 warns of an overlapping memcpy in
// "'" + part + "'..." (a false -Wrestrict, GCC bug 105329).
std::string NotAFolder(const std::string& part) {
  std::string text = "'";
  text += part;
  text += "' is not a folder";
  return text;
}

std::string Missing(const std::string& path, int error) {
  if (error == ENOTDIR) return NotAFolder(FirstNonFolder(path));
  if (error == ENAMETOOLONG) return "the name is too long for the file system";
  if (error == ELOOP) return "it is a loop of symbolic links";
  return SystemError(error);
}

// A temporary file in the folder for the save to write first; -1 and errno
// when none can be made.
int MakeTemporary(const std::string& folder, std::string& path) {
  path = folder + "/.mcarea-cli-XXXXXX";
  return mkstemp(path.data());
}

// Whether the save can make its temporary file in the folder: the one test
// that answers for permissions, read-only mounts and file systems that take
// no new files, for root as for anyone.
std::optional<std::string> FolderProblem(const std::string& folder) {
  std::string probe;
  const int fd = MakeTemporary(folder, probe);
  if (fd < 0) return "cannot create a file in the folder " + folder + ": " + SystemError(errno);
  close(fd);
  unlink(probe.c_str());
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// What a file that replaces the one at `path` is given: that one's
// permissions (and owner, where the system lets us), or what a new file gets
// here. An error number when it cannot be given.
int TakePlaceOf(int fd, const std::string& path) {
  struct stat old {};
  mode_t mode;
  if (stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
    if (geteuid() == 0) (void)!fchown(fd, old.st_uid, old.st_gid);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return fchmod(fd, mode) == 0 ? 0 : errno;
}

// A file's pieces go out in blocks of this many bytes.
constexpr std::size_t kGatherBytes = 64 * 1024;

}  // namespace

OutputTargetOrProblem FindOutputTarget(const std::string& name) {
  if (name == "-") return {OutputTarget{OutputTarget::Kind::StandardOutput, {}}, {}};

  // Follow symbolic links to what they name, which is what gets replaced.
  std::string path = name;
  struct stat status {};
  for (int links = 0;; ++links) {
    if (lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT) return {std::nullopt, Missing(path, errno)};
      // A new file, or a link to one that does not exist yet.
      if (!path.empty() && path.back() == '/') return {std::nullopt, "it names a folder"};
      const std::string folder = FolderOf(path);
      struct stat folder_status {};
      if (stat(folder.c_str(), &folder_status) != 0)
        return {std::nullopt, errno == ENOENT ? "the folder " + folder + " does not exist"
                                              : Missing(folder, errno)};
      if (!S_ISDIR(folder_status.st_mode)) return {std::nullopt, NotAFolder(folder)};
      const long name_max = pathconf(folder.c_str(), _PC_NAME_MAX);
      if (name_max > 0 && NameOf(path).size() > static_cast<std::size_t>(name_max))
        return {std::nullopt, "the name is too long for the file system"};
      if (auto problem = FolderProblem(folder)) return {std::nullopt, std::move(*problem)};
      return {OutputTarget{OutputTarget::Kind::File, path}, {}};
    }
    if (!S_ISLNK(status.st_mode)) break;
    if (links == 40) return {std::nullopt, "it is a loop of symbolic links"};
    std::string link(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return {std::nullopt, SystemError(errno)};
    link.resize(static_cast<std::size_t>(length));
    path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
  }

  if (S_ISDIR(status.st_mode)) return {std::nullopt, "it is a folder"};
  if (S_ISSOCK(status.st_mode)) return {std::nullopt, "it is a socket"};
  if (S_ISBLK(status.st_mode)) return {std::nullopt, "it is a block device"};
  if (!S_ISREG(status.st_mode) && !S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode))
    return {std::nullopt, "it is not a regular file"};
  if (access(path.c_str(), W_OK) != 0)
    return {std::nullopt, "the file is not writable: " + SystemError(errno)};
  if (!S_ISREG(status.st_mode)) return {OutputTarget{OutputTarget::Kind::Stream, path}, {}};
  if (auto problem = FolderProblem(FolderOf(path))) return {std::nullopt, std::move(*problem)};
  return {OutputTarget{OutputTarget::Kind::File, path}, {}};
}

OutputFile::OutputFile(OutputTarget target) : target_(std::move(target)) {
  switch (target_.kind) {
    case OutputTarget::Kind::File:
      fd_ = MakeTemporary(FolderOf(target_.path), temporary_);
      if (fd_ < 0) {
        temporary_.clear();
        Fail(errno);
      }
      return;
    case OutputTarget::Kind::Stream:
      fd_ = open(target_.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd_ < 0) Fail(errno);
      return;
    case OutputTarget::Kind::StandardOutput:
      break;
  }
  problem_ = "standard output is written by the runner";
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void OutputFile::Fail(int error) {
  if (!problem_) problem_ = SystemError(error);
}

bool OutputFile::Flush() {
  if (problem_) return false;
  if (!WriteAll(fd_, gathered_)) {
    Fail(errno);
    return false;
  }
  gathered_.clear();
  return true;
}

void OutputFile::Write(std::string_view bytes) {
  if (problem_) return;
  gathered_ += bytes;
  if (target_.kind == OutputTarget::Kind::Stream || gathered_.size() >= kGatherBytes) Flush();
}

std::optional<std::string> OutputFile::Commit() {
  if (!Flush()) return problem_;
  if (target_.kind == OutputTarget::Kind::File) {
    if (const int error = TakePlaceOf(fd_, target_.path); error != 0) Fail(error);
    if (!problem_ && fsync(fd_) != 0) Fail(errno);
  }
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0) Fail(errno);
  if (!problem_ && !temporary_.empty()) {
    if (rename(temporary_.c_str(), target_.path.c_str()) != 0)
      Fail(errno);
    else
      temporary_.clear();
  }
  return problem_;
}

std::optional<std::string> WriteOutput(const OutputTarget& target, std::string_view bytes) {
  OutputFile file(target);
  file.Write(bytes);
  return file.Commit();
}

void ReportOutputProblem(std::ostream& err, const char* what, const std::string& name,
                         const std::string& problem) {
  err << "mcarea-cli: cannot write the " << what << " to '" << name << "': " << problem << "\n";
}

}  // namespace mcarea::output
