// The file service on a POSIX system.
//
// Reads open without blocking and take regular files only. A replacement is
// written, on Linux, into an unnamed file in the folder of the file it
// replaces (O_TMPFILE), which gets a temporary name (linkat through
// /proc/self/fd) only to be renamed over the old file; where that is refused
// it is a named temp file, created 0600. Either way the new file is synced
// before the rename, and the folder after it. The writer holds a lock on its
// temp file until the rename, so that later replacements remove only what a
// killed process left (the rule is in temp_file_names.h).
#pragma once

#include <string>

struct stat;

#include "platform/files/file_service.h"

namespace tharn {

class PosixFileService : public FileService {
 public:
  // Named: always named temp files, as where O_TMPFILE is refused.
  enum class TempFiles : std::uint8_t { UnnamedWherePossible, Named };

  // Relative paths are taken inside `workingFolder`; empty means the
  // process's current folder. A write past the file size limit fails
  // (TooLarge) once the process has set SIGXFSZ aside: see PrepareProcess.
  explicit PosixFileService(std::string workingFolder = "", TempFiles tempFiles = TempFiles::UnnamedWherePossible);

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  FileStatus Identify(const std::string& path, FileIdentity& identity) override;
  std::string CurrentFolder() override;
  FileStatus RemoveFile(const std::string& path) override;
  FileStatus MakeFolders(const std::string& path) override;
  FileStatus LockFile(const std::string& path, std::unique_ptr<FileLock>& lock, bool& heldElsewhere) override;
  FileStatus OpenOwnFile(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
  FileStatus CreateOwnReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus CanonicalFolder(const std::string& folder, std::string& canonical) override;

 private:
  std::string Full(const std::string& path) const;
  // The replacement of `target` (links resolved), with `mode`; `existing`
  // describes the file there, if any, whose owner the new one gets.
  FileStatus BeginReplacement(const std::string& target, const struct stat* existing, unsigned mode,
                              std::unique_ptr<ReplacementFile>& file);

  std::string workingFolder_;
  TempFiles tempFiles_;
  unsigned tempSerial_ = 0;  // part of every temporary name, so names rarely collide
};

}  // namespace tharn
