// The file service the world files go through: reading a regular file,
// replacing a file by a new one in one step, listing a folder, and asking what
// file a name leads to. Every operation reports a FileStatus; nothing throws
// (but for memory running out) and nothing ends the program.
//
// Paths are the program's own: relative to the service's working folder unless
// they start with '/' (or, on Windows, '\' or a drive). The POSIX service
// (posix/) and the Windows one (win32/) are the real ones; tests wrap them in a
// service that makes chosen operations fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tharn {

class FileStatus {
 public:
  enum class Kind : std::uint8_t {
    Ok,
    NotFound,
    AccessDenied,
    WriteProtected,  // the whole disk or file system is read-only
    DiskFull,
    IsFolder,        // a folder where a file was wanted
    NotRegularFile,  // a FIFO, socket or device where a file was wanted
    TooLarge,        // larger than the system lets a file grow
    NoSuchFolder,    // the folder a name lies in is not there
    NotAFolder,      // ... or is a file; the words name it
    NotOwnFile,      // a symbolic link, or a file of another user, where the program's own file was wanted
    Other,
  };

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
  // The file's size as it was when it was opened.
  virtual std::uint64_t Size() = 0;
  // Reads up to `n` bytes; `got` < n only at the end of the file.
  virtual FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) = 0;
  virtual FileStatus Close() = 0;
};

// The new contents of a file, written aside and put in the old one's place in
// one step. Until Commit has put it there, the old file is untouched; a
// replacement dropped uncommitted leaves nothing behind.
class ReplacementFile {
 public:
  virtual ~ReplacementFile() = default;
  // Writes all `n` bytes or fails.
  virtual FileStatus Write(const std::uint8_t* from, std::size_t n) = 0;
  // Puts the contents on the disk, gives them the file's name in one step
  // (the name leads either to the old file or to the whole new one, never to
  // anything between) and makes the new name itself durable. `replaced` tells
  // whether the name leads to the new file: a failure after that point means
  // the disk did not confirm what is already done.
  virtual FileStatus Commit(bool& replaced) = 0;
  // As Commit, but leaves the contents and the name to the system's cache
  // rather than waiting for the disk: just as whole, and as safe against the
  // program's own end (a kill, a crash), not against the machine's. For the
  // program's own files that are rewritten at every key.
  virtual FileStatus CommitCached(bool& replaced) { return Commit(replaced); }
};

// An exclusive hold on a file, kept while the object lives. The system lets
// go of it when the process ends, however it ends.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class FileService {
 public:
  virtual ~FileService() = default;

  // Opens an existing regular file read-only, so that write-protected files
  // serve, and never waits on it: a FIFO, socket or device is refused
  // (NotRegularFile), as is a folder (IsFolder).
  virtual FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) = 0;

  // Begins the replacement of the file at `path`, which need not exist yet.
  // - A symbolic link is followed: the file it names is the one replaced, in
  //   its own folder, and the link stays. Its folder must exist.
  // - An existing file must be a regular file that the user may write. The new
  //   file has its permissions (and its owner, where the program may give it)
  //   before the first byte is written; otherwise those of any new file.
  // - Temp files that earlier replacements left in that folder, which nobody
  //   is writing any more (temp_file_names.h), are removed first.
  virtual FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) = 0;

  // The names in a folder, "." and ".." left out.
  virtual FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) = 0;
  // NotFound when no file has that name (a link that leads nowhere included).
  virtual FileStatus Identify(const std::string& path, FileIdentity& identity) = 0;
  // The folder relative paths are taken in, as a full path, for messages:
  // without "." or ".." in it (a shell's "cd games/.." names the folder that
  // holds games, and so does the path).
  virtual std::string CurrentFolder() = 0;

  // The program's own files beside the user's (the recovery copies and
  // their locks). A link is never followed to one of them, and anything but
  // a regular file of this user is refused (NotOwnFile, or IsFolder and
  // NotRegularFile), so that a name someone else put in their place cannot
  // turn a write into the overwriting of another file. A service that has no
  // such files refuses them all.
  //
  // Opens the program's own file at `path` for reading.
  virtual FileStatus OpenOwnFile(const std::string& /*path*/, std::unique_ptr<ReadableFile>& /*file*/) {
    return Unsupported();
  }
  // Begins the replacement of the program's own file at `path`, which need
  // not exist yet: as CreateReplacement, but a link there is refused, not
  // followed, and the new file is open to the user alone (0600).
  virtual FileStatus CreateOwnReplacement(const std::string& /*path*/, std::unique_ptr<ReplacementFile>& /*file*/) {
    return Unsupported();
  }
  // Removes the file at `path` (a link there itself); NotFound when there is none.
  virtual FileStatus RemoveFile(const std::string& /*path*/) { return Unsupported(); }
  // Makes the folder at `path` and the folders above it that are missing,
  // open to the user alone. Ok when it is there already.
  virtual FileStatus MakeFolders(const std::string& /*path*/) { return Unsupported(); }
  // Takes the exclusive lock of the program's own file at `path` (made,
  // empty and 0600, when missing) without waiting. `heldElsewhere` is true
  // when another program has it; then nothing is taken. The file is removed
  // when the lock is let go, and the system lets go of the lock (not of the
  // file) when the process ends, however it ends.
  virtual FileStatus LockFile(const std::string& /*path*/, std::unique_ptr<FileLock>& /*lock*/,
                              bool& heldElsewhere) {
    heldElsewhere = false;
    return Unsupported();
  }
  // The full path of the folder `folder` names (empty: the service's own),
  // with every link resolved, so that every name of one folder gives the
  // same. NotFound when there is no such folder, NotAFolder when it is a
  // file; it fails too when the system cannot tell the path (a path longer
  // than the system takes).
  virtual FileStatus CanonicalFolder(const std::string& /*folder*/, std::string& /*canonical*/) {
    return Unsupported();
  }

 protected:
  static FileStatus Unsupported() { return FileStatus::Error(FileStatus::Kind::Other, "Not supported here"); }
};

// Replaces the file at `path` (or the one a link there names) by `bytes` in
// one step. A failure leaves `path` as it was, unless `replaced` says the new
// file took its place and only the disk's confirmation failed.
// `durable` false commits it to the system's cache only (CommitCached).
inline FileStatus WriteReplacement(FileService& files, const std::string& path, const std::vector<std::uint8_t>& bytes,
                                   bool& replaced, bool durable = true) {
  replaced = false;
  std::unique_ptr<ReplacementFile> file;
  FileStatus status = files.CreateReplacement(path, file);
  if (status.ok()) status = file->Write(bytes.data(), bytes.size());
  if (status.ok()) status = durable ? file->Commit(replaced) : file->CommitCached(replaced);
  return status;
}

}  // namespace tharn
