// The file service the world files go through: reading a file, writing a new
// file beside the one it is to replace and renaming it over that one, listing
// a folder, and asking what file a name leads to. Every operation reports a
// FileStatus; nothing throws and nothing ends the program.
//
// Paths are the program's own: relative to the service's working folder unless
// they start with '/'. The POSIX service (posix/) is the real one; tests wrap it
// in a service that makes chosen operations fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tharn {

class FileStatus {
 public:
  enum class Kind : std::uint8_t { Ok, NotFound, AccessDenied, DiskFull, Other };

  FileStatus() = default;
  static FileStatus Ok() { return {}; }
  static FileStatus Error(Kind kind, std::string words) { return FileStatus(kind, std::move(words)); }
  // The kind that `errorNumber` (an errno value) falls under, with the
  // system's own words for it.
  static FileStatus FromErrno(int errorNumber);

  bool ok() const { return kind_ == Kind::Ok; }
  Kind kind() const { return kind_; }
  const std::string& Words() const { return words_; }

 private:
  FileStatus(Kind kind, std::string words) : kind_(kind), words_(std::move(words)) {}

  Kind kind_ = Kind::Ok;
  std::string words_;
};

// What a name leads to: two names of the same file give equal identities.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Reads up to `n` bytes; `got` < n only at the end of the file.
  virtual FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) = 0;
  virtual FileStatus Close() = 0;
};

class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Writes all `n` bytes or fails.
  virtual FileStatus Write(const std::uint8_t* from, std::size_t n) = 0;
  // Puts what was written on the disk (fsync).
  virtual FileStatus Flush() = 0;
  virtual FileStatus SetPermissions(unsigned mode) = 0;
  virtual FileStatus Close() = 0;
};

class FileService {
 public:
  virtual ~FileService() = default;

  // Opens an existing file read-only, so that write-protected files serve.
  virtual FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) = 0;
  // Creates a new, empty file of an unused name in `folder`; `path` is set to
  // its path. The caller renames it into place or removes it.
  virtual FileStatus CreateTempFile(const std::string& folder, std::string& path,
                                    std::unique_ptr<WritableFile>& file) = 0;
  // Replaces `to` by `from` in one step: `to` is either the old file or the new one.
  virtual FileStatus Rename(const std::string& from, const std::string& to) = 0;
  virtual FileStatus Remove(const std::string& path) = 0;
  // The names in a folder, "." and ".." left out.
  virtual FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) = 0;
  // NotFound when no file has that name.
  virtual FileStatus Identify(const std::string& path, FileIdentity& identity) = 0;
  // The permission bits of an existing file.
  virtual FileStatus Permissions(const std::string& path, unsigned& mode) = 0;
};

}  // namespace tharn
