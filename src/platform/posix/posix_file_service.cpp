/*
 * Carries out file operations through POSIX system calls and turns their failures into FileStatus
 * values built from errno. Relative paths are first placed under the working folder, then handed
 * to the system. Opening or creating a file yields an object that owns the descriptor, which Close
 * gives up, or the destructor when Close was not called. A temporary file's path comes back
 * relative to the same working folder, so it can be passed on to Rename or Remove as it is.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix/posix_file_service.h"

namespace tharn {

// ENOTDIR counts as not found: when a parent in the path is a plain file, nothing can lie below
// it. Codes without a case stay Other, and the strerror text still tells them apart.
FileStatus FileStatus::FromErrno(int errorNumber) {
  Kind kind = Kind::Other;
  switch (errorNumber) {
    case ENOENT: case ENOTDIR: kind = Kind::NotFound; break;
    case EACCES: case EPERM: case EROFS: kind = Kind::AccessDenied; break;
    case ENOSPC: case EDQUOT: kind = Kind::DiskFull; break;
    default: break;
  }
  return Error(kind, std::strerror(errorNumber));
}

namespace {

// Call it directly after the failed call, since a later library call may overwrite errno.
FileStatus LastError() { return FileStatus::FromErrno(errno); }

// The outcome of a system call that returns 0 on success and sets errno otherwise.
FileStatus Outcome(int returned) { return returned == 0 ? FileStatus::Ok() : LastError(); }

// An open descriptor, closed when its file object goes unless Close came first.
class OpenDescriptor {
 public:
  explicit OpenDescriptor(int fd) : fd_(fd) {}
  // The result of this close is lost. A caller that must learn of an error reported at closing has
  // to call Close itself.
  ~OpenDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenDescriptor(const OpenDescriptor&) = delete;
  OpenDescriptor& operator=(const OpenDescriptor&) = delete;

  int fd() const { return fd_; }
  FileStatus Close() {
    const int fd = fd_;
    // Cleared before the close, whatever its outcome, so the destructor cannot close the same
    // number again when it may already belong to another file.
    fd_ = -1;
    return Outcome(::close(fd));
  }

 private:
  int fd_;
};

class PosixReadableFile : public ReadableFile {
 public:
  explicit PosixReadableFile(int fd) : descriptor_(fd) {}

  // Goes on over short reads: with n = 100 and reads of 60, 30 and 0 bytes, got ends at 90 and the
  // status is Ok. Fewer bytes than asked for therefore mean the end of the file; after an error,
  // got counts what arrived before it.
  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    got = 0;
    while (got < n) {
      const ssize_t r = ::read(descriptor_.fd(), into + got, n - got);
      if (r < 0) {
        // A signal came before any byte did; got has not moved, so the same read is repeated.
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
};

class PosixWritableFile : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : descriptor_(fd) {}

  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    std::size_t done = 0;
    // The system may take only a part: if 70 of 100 bytes go, the next call starts at from + 70
    // with 30 left. After an error, the earlier parts are already in the file.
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

  FileStatus Flush() override { return Outcome(::fsync(descriptor_.fd())); }

  FileStatus SetPermissions(unsigned mode) override {
    return Outcome(::fchmod(descriptor_.fd(), static_cast<mode_t>(mode)));
  }

  FileStatus Close() override { return descriptor_.Close(); }

 private:
  OpenDescriptor descriptor_;
};

}  // namespace

// With the working folder /w, "a" becomes "/w/a" while "/a" stays as it is.
std::string PosixFileService::Full(const std::string& path) const {
  if (workingFolder_.empty() || (!path.empty() && path[0] == '/')) return path;
  return workingFolder_ + "/" + path;
}

FileStatus PosixFileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  const int fd = ::open(Full(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LastError();
  file = std::make_unique<PosixReadableFile>(fd);
  return FileStatus::Ok();
}

// Created with the permissions an ordinary new file gets (0666 less the
// umask), unlike mkstemp's 0600, so a new output looks like any other file.
FileStatus PosixFileService::CreateTempFile(const std::string& folder, std::string& path,
                                            std::unique_ptr<WritableFile>& file) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, ".tharnwold-%ld-%u.tmp", static_cast<long>(::getpid()), tempSerial_++);
    const std::string candidate = folder.empty() || folder == "." ? name : folder + "/" + name;
    // O_EXCL makes the call fail on a name that exists instead of opening that file. Only then is
    // another attempt made, and tempSerial_ has already moved on to a new name.
    const int fd = ::open(Full(candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return LastError();
    }
    path = candidate;
    file = std::make_unique<PosixWritableFile>(fd);
    return FileStatus::Ok();
  }
  return FileStatus::FromErrno(EEXIST);
}

FileStatus PosixFileService::Rename(const std::string& from, const std::string& to) {
  return Outcome(::rename(Full(from).c_str(), Full(to).c_str()));
}

FileStatus PosixFileService::Remove(const std::string& path) {
  return Outcome(::unlink(Full(path).c_str()));
}

FileStatus PosixFileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(Full(folder.empty() ? "." : folder).c_str());
  if (dir == nullptr) return LastError();
  // readdir returns null both at the end and on an error; only errno, zeroed beforehand, tells the
  // two apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // Kept before closedir, which may change errno.
  const int readError = errno;
  ::closedir(dir);
  return readError == 0 ? FileStatus::Ok() : FileStatus::FromErrno(readError);
}

FileStatus PosixFileService::Identify(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  const FileStatus status = Outcome(::stat(Full(path).c_str(), &info));
  // Device and inode together name a file, so two paths to one file, through a link for instance,
  // give equal identities. On failure identity is left alone.
  if (status.ok()) identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return status;
}

FileStatus PosixFileService::Permissions(const std::string& path, unsigned& mode) {
  struct stat info {};
  const FileStatus status = Outcome(::stat(Full(path).c_str(), &info));
  // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 gives 0644.
  if (status.ok()) mode = static_cast<unsigned>(info.st_mode & 07777);
  return status;
}

}  // namespace tharn
