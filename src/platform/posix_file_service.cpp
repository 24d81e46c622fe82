/*
 * Implements the file service on POSIX descriptors, reporting failed system calls as FileStatus
 * values made from errno. Paths are resolved against the working folder just before each system
 * call, and callers keep them in the form they gave. The reading and writing objects each own one
 * descriptor, with -1 standing for one already closed, so Close comes last and the destructor only
 * steps in when it was left out.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_service.h"

namespace tharn {

// Sorts error numbers into the few kinds that callers can tell apart; a read-only file system
// (EROFS) counts as denied access, a used-up quota (EDQUOT) as a full disk. The rest are Other,
// with the system's text.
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

// Reads errno as it stands, so nothing that could change it may come between the failed call and
// this one.
FileStatus LastError() { return FileStatus::FromErrno(errno); }

class PosixReadableFile : public ReadableFile {
 public:
  explicit PosixReadableFile(int fd) : fd_(fd) {}
  // Runs after Close too, where fd_ is -1 and nothing is left to do.
  ~PosixReadableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // Ok with got < n means the file ended: asking for 50 bytes of a 20-byte file reads 20, then 0,
  // and stops with got = 20. An error also leaves got at the bytes already stored.
  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    got = 0;
    while (got < n) {
      const ssize_t r = ::read(fd_, into + got, n - got);
      if (r < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    return FileStatus::Ok();
  }

  FileStatus Close() override {
    const int fd = fd_;
    // Given up before the close is tried, so even a failed close is not repeated by the destructor
    // on a number that may have been reused.
    fd_ = -1;
    return ::close(fd) == 0 ? FileStatus::Ok() : LastError();
  }

 private:
  int fd_;
};

class PosixWritableFile : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // Ok means that the system took all n bytes, over as many calls as needed. On an error some of
  // them may already be written, and the count is not passed back.
  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t w = ::write(fd_, from + done, n - done);
      if (w < 0) {
        // Interrupted before anything was written, so done is still right and the same bytes are
        // offered again.
        if (errno == EINTR) continue;
        return LastError();
      }
      done += static_cast<std::size_t>(w);
    }
    return FileStatus::Ok();
  }

  // Write leaves the data with the system; fsync waits until it has been passed to the storage
  // device.
  FileStatus Flush() override { return ::fsync(fd_) == 0 ? FileStatus::Ok() : LastError(); }

  FileStatus SetPermissions(unsigned mode) override {
    return ::fchmod(fd_, static_cast<mode_t>(mode)) == 0 ? FileStatus::Ok() : LastError();
  }

  FileStatus Close() override {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? FileStatus::Ok() : LastError();
  }

 private:
  int fd_;
};

}  // namespace

// An absolute path, or any path when no working folder is set, goes through unchanged; otherwise
// "/w" and "a/b" make "/w/a/b".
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
  // The process id keeps running processes apart and the serial keeps calls of this object apart.
  // A name can still be taken, by a file left from an earlier process with the same id, so up to
  // 100 serials are tried.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, ".tharnwold-%ld-%u.tmp", static_cast<long>(::getpid()), tempSerial_++);
    const std::string candidate = folder.empty() || folder == "." ? name : folder + "/" + name;
    const int fd = ::open(Full(candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      // Only a taken name is worth another try; a missing folder or denied access would fail the
      // same way each time.
      if (errno == EEXIST) continue;
      return LastError();
    }
    // The path without the working folder, as Rename and Remove add it themselves. Both outputs
    // are set only on success.
    path = candidate;
    file = std::make_unique<PosixWritableFile>(fd);
    return FileStatus::Ok();
  }
  return FileStatus::FromErrno(EEXIST);
}

FileStatus PosixFileService::Rename(const std::string& from, const std::string& to) {
  return ::rename(Full(from).c_str(), Full(to).c_str()) == 0 ? FileStatus::Ok() : LastError();
}

FileStatus PosixFileService::Remove(const std::string& path) {
  return ::unlink(Full(path).c_str()) == 0 ? FileStatus::Ok() : LastError();
}

FileStatus PosixFileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(Full(folder.empty() ? "." : folder).c_str());
  if (dir == nullptr) return LastError();
  // Without this, an old errno value would make a normal end of the listing look like a read
  // error.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int readError = errno;
  ::closedir(dir);
  // After a read error, names still holds the entries found before it.
  return readError == 0 ? FileStatus::Ok() : FileStatus::FromErrno(readError);
}

FileStatus PosixFileService::Identify(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  if (::stat(Full(path).c_str(), &info) != 0) return LastError();
  // stat follows symbolic links, so a link and its target get the same device and inode pair.
  identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return FileStatus::Ok();
}

FileStatus PosixFileService::Permissions(const std::string& path, unsigned& mode) {
  struct stat info {};
  if (::stat(Full(path).c_str(), &info) != 0) return LastError();
  // The mask removes the file type bits, which leaves a value that SetPermissions can take.
  mode = static_cast<unsigned>(info.st_mode & 07777);
  return FileStatus::Ok();
}

}  // namespace tharn
