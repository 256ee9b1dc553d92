#include "output/outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <utility>

namespace mcarea::output {
namespace {

std::atomic<bool> g_unnamed_temporaries{true};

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

// Whether a failure of O_TMPFILE says only that the file system (or the
// system) makes no unnamed files, so that a named temporary is to be tried.
bool NoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A temporary file in the folder for the save to write first, into `path`
// when it has a name (empty when it has none); -1 and errno when none can
// be made.
int MakeTemporary(const std::string& folder, std::string& path) {
  path.clear();
  if (g_unnamed_temporaries) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0 || !NoUnnamedFiles(errno)) return fd;
  }
  path = folder + "/.mcarea-cli-XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) path.clear();
  return fd;
}

// Whether the save can make its temporary file in the folder: the one test
// that answers for permissions, read-only mounts and file systems that take
// no new files, for root as for anyone.
std::optional<std::string> FolderProblem(const std::string& folder) {
  std::string probe;
  const int fd = MakeTemporary(folder, probe);
  if (fd < 0) return "cannot create a file in the folder " + folder + ": " + SystemError(errno);
  close(fd);
  if (!probe.empty()) unlink(probe.c_str());
  return std::nullopt;
}

// Writes all the bytes; a signal that interrupts a write (a full pipe whose
// reader does not read) is given way to once `stop` is set. false and errno
// when they cannot be written.
bool WriteAll(int fd, std::string_view bytes, StopFlag stop) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR && !(stop != nullptr && *stop != 0)) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The descriptor that a name in the system's folder of this process's open
// descriptors stands for, however it is reached (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N, a shell's >(...)); -1 for any other name. Such a name is
// a link to what the descriptor has open, which may have no name at all
// ("pipe:[N]") or be a file that the shell opened for appending: writing
// the descriptor is the one thing that does what was asked.
int DescriptorNamed(const std::string& path) {
  const std::string name = NameOf(path);
  if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  char folder[PATH_MAX];
  if (realpath(FolderOf(path).c_str(), folder) == nullptr) return -1;
  for (const char* descriptors : {"/proc/self/fd", "/proc/thread-self/fd"}) {
    char own[PATH_MAX];
    if (realpath(descriptors, own) != nullptr && std::strcmp(own, folder) == 0)
      return std::atoi(name.c_str());
  }
  return -1;
}

OutputTargetOrProblem DescriptorTarget(const std::string& path, int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  // Written as a write would find it: one not open for writing is as bad as
  // one not open at all.
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return {std::nullopt, SystemError(EBADF)};
  OutputTarget target{OutputTarget::Kind::Descriptor, path};
  target.descriptor = descriptor;
  return {target, {}};
}

// Whether the file is the root of a mount (a file bound over another, as
// containers mount their configuration): no file can be renamed over it.
bool IsMountPoint(const std::string& path) {
  struct statx status {};
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status) == 0 &&
      (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
    return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  // A kernel that does not say: another file system than its folder's.
  struct stat file {
  }, folder{};
  return stat(path.c_str(), &file) == 0 && stat(FolderOf(path).c_str(), &folder) == 0 &&
         file.st_dev != folder.st_dev;
}

// Gives the complete unnamed file `fd` the name `path`; 0, or the error
// number. The system's folder of open descriptors names it for anyone;
// without that folder, AT_EMPTY_PATH does where the process may use it.
int LinkUnnamed(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  if (error != ENOENT || access("/proc/self/fd", F_OK) == 0) return error;
  return linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Puts the complete unnamed file `fd` at `path`, replacing what is there:
// a new name is linked at once; an existing file is replaced by linking a
// hidden name beside it and renaming that over it, so that the hidden name
// exists only for a moment, for a complete file. 0, or the error number.
int NameUnnamed(int fd, const std::string& path) {
  const int error = LinkUnnamed(fd, path);
  if (error != EEXIST) return error;
  std::random_device entropy;
  std::uniform_int_distribution<int> letter(0, 25);
  for (int tries = 0; tries < 100; ++tries) {
    std::string hidden = FolderOf(path) + "/.mcarea-cli-";
    for (int i = 0; i < 6; ++i) hidden += static_cast<char>('a' + letter(entropy));
    const int linked = LinkUnnamed(fd, hidden);
    if (linked == EEXIST) continue;
    if (linked != 0) return linked;
    if (rename(hidden.c_str(), path.c_str()) == 0) return 0;
    const int renamed = errno;
    unlink(hidden.c_str());
    return renamed;
  }
  return EEXIST;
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
    if (const int descriptor = DescriptorNamed(path); descriptor >= 0)
      return DescriptorTarget(path, descriptor);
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
  if (!S_ISREG(status.st_mode)) {
    OutputTarget stream{OutputTarget::Kind::Stream, path};
    stream.device = status.st_dev;
    stream.inode = status.st_ino;
    stream.type = status.st_mode & S_IFMT;
    return {stream, {}};
  }
  if (IsMountPoint(path)) return {std::nullopt, "it is a mount point, which cannot be replaced"};
  if (auto problem = FolderProblem(FolderOf(path))) return {std::nullopt, std::move(*problem)};
  return {OutputTarget{OutputTarget::Kind::File, path}, {}};
}

OutputFile::OutputFile(OutputTarget target, StopFlag stop)
    : target_(std::move(target)), stop_(stop) {
  switch (target_.kind) {
    case OutputTarget::Kind::File:
      fd_ = MakeTemporary(FolderOf(target_.path), temporary_);
      if (fd_ < 0) Fail(errno);
      return;
    case OutputTarget::Kind::Stream: {
      // What was found, as it was found: a pipe that was replaced by a file
      // in the meantime is not written over, nor is a link put in its place.
      fd_ = open(target_.path.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
      struct stat status {};
      if (fd_ < 0 && errno != ELOOP) {
        Fail(errno);
      } else if (fd_ < 0 || fstat(fd_, &status) != 0 || status.st_dev != target_.device ||
                 status.st_ino != target_.inode || (status.st_mode & S_IFMT) != target_.type) {
        problem_ = "it was replaced since it was checked";
      }
      return;
    }
    case OutputTarget::Kind::Descriptor:
      // The same open file: appended to when it is open for appending, and
      // never truncated or replaced.
      fd_ = fcntl(target_.descriptor, F_DUPFD_CLOEXEC, 3);
      if (fd_ < 0) Fail(errno == EINVAL ? EBADF : errno);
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
  if (!WriteAll(fd_, gathered_, stop_)) {
    Fail(errno);
    return false;
  }
  gathered_.clear();
  return true;
}

void OutputFile::Write(std::string_view bytes) {
  if (problem_) return;
  gathered_ += bytes;
  if (target_.kind != OutputTarget::Kind::File || gathered_.size() >= kGatherBytes) Flush();
}

std::optional<std::string> OutputFile::Commit() {
  if (!Flush()) return problem_;
  const bool file = target_.kind == OutputTarget::Kind::File;
  if (file) {
    if (const int error = TakePlaceOf(fd_, target_.path); error != 0) Fail(error);
    if (!problem_ && fsync(fd_) != 0) Fail(errno);
    // A stop that came while the file was written keeps the earlier one.
    if (!problem_ && Stopped()) Fail(EINTR);
    if (!problem_ && temporary_.empty()) {
      if (const int error = NameUnnamed(fd_, target_.path); error != 0) Fail(error);
    }
  }
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0) Fail(errno);
  if (file && !problem_ && !temporary_.empty()) {
    if (rename(temporary_.c_str(), target_.path.c_str()) != 0)
      Fail(errno);
    else
      temporary_.clear();
  }
  return problem_;
}

std::optional<std::string> WriteOutput(const OutputTarget& target, std::string_view bytes,
                                       StopFlag stop) {
  OutputFile file(target, stop);
  file.Write(bytes);
  return file.Commit();
}

void AllowUnnamedTemporaries(bool allowed) {
  g_unnamed_temporaries = allowed;
}

void ReportOutputProblem(std::ostream& err, const char* what, const std::string& name,
                         const std::string& problem) {
  err << "mcarea-cli: cannot write the " << what << " to '" << name << "': " << problem << "\n";
}

}  // namespace mcarea::output
