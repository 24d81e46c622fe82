#include "platform/files/posix/posix_file_service.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/files/temp_file_names.h"

namespace tharn {

namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel's own limit

FileStatus LastError() { return FileStatus::FromErrno(errno); }

// The outcome of a system call that returns 0 on success and sets errno otherwise.
FileStatus Outcome(int returned) { return returned == 0 ? FileStatus::Ok() : LastError(); }

// What a file of the wrong type is refused with.
FileStatus TypeRefusal(mode_t mode) {
  if (S_ISDIR(mode)) return FileStatus::FromErrno(EISDIR);
  return FileStatus::Error(FileStatus::Kind::NotRegularFile, "Not a regular file");
}

FileStatus NotOwn(const char* words) { return FileStatus::Error(FileStatus::Kind::NotOwnFile, words); }

// Whether `path` still names the file `held` describes, not another put in
// its place (or nothing).
bool NameLeadsTo(const std::string& path, const struct stat& held) {
  struct stat named {};
  return ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Whether the file `info` describes may be one of the program's own: a
// regular file of this user.
FileStatus OwnFileCheck(const struct stat& info) {
  if (S_ISLNK(info.st_mode)) return NotOwn("A symbolic link stands there");
  if (!S_ISREG(info.st_mode)) return TypeRefusal(info.st_mode);
  if (info.st_uid != ::geteuid()) return NotOwn("That file belongs to another user");
  return FileStatus::Ok();
}

// Opens the program's own file at `path` without following a link and
// without waiting, and checks what it is.
FileStatus OpenOwn(const std::string& path, int flags, int& fd) {
  fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return errno == ELOOP ? NotOwn("A symbolic link stands there") : LastError();
  struct stat info {};
  FileStatus status = ::fstat(fd, &info) == 0 ? OwnFileCheck(info) : LastError();
  if (!status.ok()) {
    ::close(fd);
    fd = -1;
  }
  return status;
}

// "a/b" for "a/b/c", "." for "c", "/" for "/c".
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

// An open descriptor, closed when its file object goes unless Close came first.
class OpenDescriptor {
 public:
  explicit OpenDescriptor(int fd) : fd_(fd) {}
  ~OpenDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenDescriptor(const OpenDescriptor&) = delete;
  OpenDescriptor& operator=(const OpenDescriptor&) = delete;

  int fd() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  FileStatus Close() {
    const int fd = fd_;
    fd_ = -1;
    return Outcome(::close(fd));
  }

 private:
  int fd_;
};

class PosixReadableFile : public ReadableFile {
 public:
  PosixReadableFile(int fd, std::uint64_t size) : descriptor_(fd), size_(size) {}

  std::uint64_t Size() override { return size_; }

  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    got = 0;
    while (got < n) {
      const ssize_t r = ::read(descriptor_.fd(), into + got, n - got);
      if (r < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    return FileStatus::Ok();
  }

  FileStatus Close() override { return descriptor_.Close(); }

 private:
  OpenDescriptor descriptor_;
  std::uint64_t size_;
};

// Follows symbolic links from `path` to the name of the file they lead to,
// which need not exist.
FileStatus FollowLinks(std::string path, std::string& target) {
  for (int followed = 0;; ++followed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return LastError();
      break;
    }
    if (!S_ISLNK(info.st_mode)) break;
    if (followed == kMostLinksFollowed) return FileStatus::FromErrno(ELOOP);
    std::string link(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return LastError();
    link.resize(static_cast<std::size_t>(length));
    path = link[0] == '/' ? link : InFolder(DirectoryOf(path), link);
  }
  target = path;
  return FileStatus::Ok();
}

FileStatus ListNames(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return LastError();
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int readError = errno;
  ::closedir(dir);
  return readError == 0 ? FileStatus::Ok() : FileStatus::FromErrno(readError);
}

// Syncs a folder, so that a name just made in it outlasts a power cut. File
// systems that cannot sync a folder have nothing to wait for.
FileStatus SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) return FileStatus::Ok();  // a folder the user may not read cannot be synced
  if (fd < 0) return LastError();
  OpenDescriptor descriptor(fd);
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) return LastError();
  return descriptor.Close();
}

class PosixReplacementFile : public ReplacementFile {
 public:
  // `namer` gives the next temp file path to try in the folder of `target`;
  // `tempPath` is the name the file has already, empty for an unnamed one.
  PosixReplacementFile(int fd, std::string target, std::string tempPath, std::function<std::string()> namer)
      : descriptor_(fd), target_(std::move(target)), tempPath_(std::move(tempPath)), namer_(std::move(namer)) {}

  ~PosixReplacementFile() override {
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  }

  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t w = ::write(descriptor_.fd(), from + done, n - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      done += static_cast<std::size_t>(w);
    }
    return FileStatus::Ok();
  }

  FileStatus Commit(bool& replaced) override { return Finish(true, replaced); }
  FileStatus CommitCached(bool& replaced) override { return Finish(false, replaced); }

 private:
  // `durable`: the contents synced before the rename, the folder after it.
  FileStatus Finish(bool durable, bool& replaced) {
    replaced = false;
    FileStatus status = durable ? Outcome(::fsync(descriptor_.fd())) : FileStatus::Ok();
    if (status.ok() && tempPath_.empty()) status = GiveName();
    if (status.ok()) status = descriptor_.Close();
#ifdef __EMSCRIPTEN__
    // Emscripten's file system keeps a file that a rename replaces reachable
    // by its name, old contents and all, once the new file is removed (a
    // discarded recovery copy came back so), and keeps its memory for good:
    // the old file goes first. Nothing runs between the two calls, the rename
    // needs no permission the removal did not, and both stay in memory until
    // the folder is stored.
    if (status.ok() && ::unlink(target_.c_str()) != 0 && errno != ENOENT) status = LastError();
#endif
    if (status.ok()) status = Outcome(::rename(tempPath_.c_str(), target_.c_str()));
    if (!status.ok()) return status;  // the destructor removes the temp name
    tempPath_.clear();
    replaced = true;
    return durable ? SyncFolder(DirectoryOf(target_)) : FileStatus::Ok();
  }

  // An unnamed file gets a name only now, when it is complete: a process
  // killed before this point leaves nothing at all.
  FileStatus GiveName() {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor_.fd());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = namer_();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        tempPath_ = name;
        return FileStatus::Ok();
      }
      if (errno != EEXIST) return LastError();
    }
    return FileStatus::FromErrno(EEXIST);
  }

  OpenDescriptor descriptor_;
  std::string target_;
  std::string tempPath_;
  std::function<std::string()> namer_;
};

// The permissions a new file gets: 0666 less the umask. The umask can only be
// read by setting it, so it is set to 0 and back: this needs the program to
// have one thread, as it has, since a file another thread made between the
// two calls would get the wrong permissions.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The advisory lock a writer holds on its temp file while it writes: an open
// file description lock where the system has them (they belong to the open
// file, not to the process, and NFS passes them to the server), flock
// otherwise. A writer takes it for writing and waits for it; a remover asks
// for it for reading and does not wait, so that it gets it only when no
// writer holds it.
bool Lock(int fd, bool writer) {
#ifdef F_OFD_SETLKW
  struct flock lock {};
  lock.l_type = writer ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;  // from 0, length 0: the whole file
  while (::fcntl(fd, writer ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
#else
  while (::flock(fd, writer ? LOCK_EX : LOCK_SH | LOCK_NB) != 0)
    if (errno != EINTR) return false;
  return true;
#endif
}

// A writer that cannot lock (a file system without locks) writes all the
// same: a remover cannot lock the file either, and so leaves it.
void LockWhileWriting(int fd) { Lock(fd, true); }

// Only regular files of this user whose name is exactly one of ours, as the
// rule beside the file service says: unlocked and unwritten for a minute.
void RemoveStaleTempFiles(const std::string& folder) {
  std::vector<std::string> names;
  if (!ListNames(folder, names).ok()) return;
  for (const std::string& name : names) {
    long pid = 0;
    if (!IsTempFileName(name, pid)) continue;
    const std::string path = InFolder(folder, name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    OpenDescriptor descriptor(fd);  // closing it lets the lock go
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::geteuid() != 0 && info.st_uid != ::geteuid()) continue;
    const bool locked = Lock(fd, false);
    if (!MayRemoveTempFile(locked, static_cast<std::int64_t>(::time(nullptr) - info.st_mtime))) continue;
    // The name must still lead to the file whose lock is held.
    if (!NameLeadsTo(path, info)) continue;
    ::unlink(path.c_str());
  }
}

}  // namespace

PosixFileService::PosixFileService(std::string workingFolder, TempFiles tempFiles)
    : workingFolder_(std::move(workingFolder)), tempFiles_(tempFiles) {}

std::string PosixFileService::Full(const std::string& path) const {
  if (workingFolder_.empty() || (!path.empty() && path[0] == '/')) return path;
  return workingFolder_ + "/" + path;
}

// As the user names it: "games/.." is the folder that holds games, as a
// shell's cd takes it, not a path to be read back through the folder.
std::string PosixFileService::CurrentFolder() {
  std::string folder = workingFolder_;
  if (folder.empty() || folder[0] != '/') {
    std::string here(PATH_MAX, '\0');
    if (::getcwd(here.data(), here.size()) == nullptr) return workingFolder_.empty() ? "." : workingFolder_;
    here.resize(std::strlen(here.c_str()));
    folder = folder.empty() ? here : here + "/" + folder;
  }
  folder = std::filesystem::path(folder).lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Opened without waiting, so that a FIFO with no writer or a device cannot
// hold the program; only once the file is known to be a regular one does it
// go back to ordinary reads.
FileStatus PosixFileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  const int fd = ::open(Full(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return LastError();
  OpenDescriptor descriptor(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode)) return TypeRefusal(info.st_mode);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return LastError();
  file = std::make_unique<PosixReadableFile>(descriptor.Release(), static_cast<std::uint64_t>(info.st_size));
  return FileStatus::Ok();
}

FileStatus PosixFileService::OpenOwnFile(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  int fd = -1;
  const FileStatus status = OpenOwn(Full(path), O_RDONLY, fd);
  if (!status.ok()) return status;
  OpenDescriptor descriptor(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return LastError();
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return LastError();
  file = std::make_unique<PosixReadableFile>(descriptor.Release(), static_cast<std::uint64_t>(info.st_size));
  return FileStatus::Ok();
}

FileStatus PosixFileService::CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  std::string target;
  FileStatus status = FollowLinks(Full(path), target);
  if (!status.ok()) return status;

  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return LastError();
  if (exists) {
    if (!S_ISREG(info.st_mode)) return TypeRefusal(info.st_mode);
    // The rename would go around a write protection that the user set.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  }
  return BeginReplacement(target, exists ? &info : nullptr, exists ? info.st_mode & 07777 : NewFileMode(), file);
}

// The rename that puts the new file in place replaces a link there rather
// than its target, so a link put there after this look cannot redirect it.
FileStatus PosixFileService::CreateOwnReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  const std::string target = Full(path);
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0) {
    const FileStatus own = OwnFileCheck(info);
    if (!own.ok()) return own;
  } else if (errno != ENOENT) {
    return LastError();
  }
  return BeginReplacement(target, nullptr, 0600, file);
}

FileStatus PosixFileService::BeginReplacement(const std::string& target, const struct stat* existing, unsigned mode,
                                              std::unique_ptr<ReplacementFile>& file) {
  const std::string folder = DirectoryOf(target);
  if (existing == nullptr) {
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) return LastError();
    if (!S_ISDIR(folderInfo.st_mode)) return FileStatus::FromErrno(ENOTDIR);
  }

  RemoveStaleTempFiles(folder);
  auto namer = [this, folder] {
    return InFolder(folder, TempFileName(static_cast<long>(::getpid()), tempSerial_++));
  };

  int fd = -1;
  std::string tempPath;
  if (tempFiles_ == TempFiles::UnnamedWherePossible && ::access("/proc/self/fd", X_OK) == 0) {
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // Kernels and file systems without unnamed files refuse in one of these ways.
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
  }
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tempPath = namer();
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return LastError();
  }
  if (fd < 0) return FileStatus::FromErrno(EEXIST);
  LockWhileWriting(fd);
  auto replacement = std::make_unique<PosixReplacementFile>(fd, target, tempPath, namer);

  // Owner first: giving a file away clears its set-id bits.
  if (existing != nullptr && ::geteuid() == 0 && ::fchown(fd, existing->st_uid, existing->st_gid) != 0)
    return LastError();
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return LastError();
  file = std::move(replacement);
  return FileStatus::Ok();
}

FileStatus PosixFileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  return ListNames(Full(folder.empty() ? "." : folder), names);
}

FileStatus PosixFileService::Identify(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  const FileStatus status = Outcome(::stat(Full(path).c_str(), &info));
  if (status.ok()) identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return status;
}

FileStatus PosixFileService::RemoveFile(const std::string& path) { return Outcome(::unlink(Full(path).c_str())); }

FileStatus PosixFileService::MakeFolders(const std::string& path) {
  const std::string full = Full(path);
  for (std::size_t slash = full.find('/', 1);; slash = full.find('/', slash + 1)) {
    const std::string part = full.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return LastError();
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(full.c_str(), &info) != 0) return LastError();
  return S_ISDIR(info.st_mode) ? FileStatus::Ok() : FileStatus::FromErrno(ENOTDIR);
}

namespace {
// Removes its file as it lets go, while it still holds the lock: a program
// that opened the file meanwhile finds, once it has the lock, that the name
// no longer leads to its file, and tries again.
class PosixFileLock : public FileLock {
 public:
  PosixFileLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFileLock() override {
    struct stat held {};
    if (::fstat(fd_, &held) == 0 && NameLeadsTo(path_, held)) ::unlink(path_.c_str());
    ::close(fd_);
  }
  PosixFileLock(const PosixFileLock&) = delete;
  PosixFileLock& operator=(const PosixFileLock&) = delete;

 private:
  int fd_;
  std::string path_;
};
}  // namespace

// flock: the lock goes with the descriptor, so a killed process holds none.
FileStatus PosixFileService::LockFile(const std::string& path, std::unique_ptr<FileLock>& lock, bool& heldElsewhere) {
  heldElsewhere = false;
  const std::string full = Full(path);
  for (int attempt = 0; attempt < 10; ++attempt) {
    int fd = -1;
    const FileStatus opened = OpenOwn(full, O_RDWR | O_CREAT, fd);
    if (!opened.ok()) return opened;
    OpenDescriptor descriptor(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      heldElsewhere = errno == EWOULDBLOCK;
      return LastError();
    }
    // The file may have been removed by the program that held it, between
    // the open and the lock.
    struct stat held {};
    if (::fstat(fd, &held) != 0) return LastError();
    if (!NameLeadsTo(full, held)) continue;
    lock = std::make_unique<PosixFileLock>(descriptor.Release(), full);
    return FileStatus::Ok();
  }
  heldElsewhere = true;
  return FileStatus::FromErrno(EWOULDBLOCK);
}

FileStatus PosixFileService::CanonicalFolder(const std::string& folder, std::string& canonical) {
  char* resolved = ::realpath(Full(folder.empty() ? "." : folder).c_str(), nullptr);
  if (resolved == nullptr) return LastError();
  std::string path = resolved;
  std::free(resolved);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return LastError();
  if (!S_ISDIR(info.st_mode)) return FileStatus::Error(FileStatus::Kind::NotAFolder, folder);
  canonical = std::move(path);
  return FileStatus::Ok();
}

}  // namespace tharn
