// The file service on Windows, over the Win32 API. Names are the program's
// UTF-8 and become UTF-16 at the system's door; '\' and '/' both separate
// folders, and a name that starts with either or with a drive ("C:") is
// taken as it is.
//
// Reads share the file with other readers only and take files on a disk
// only. A replacement is written into a temp file in the folder of the file
// it replaces, which the system deletes if the program dies before it is
// complete, and is renamed over the old file with MoveFileExW, write-through.
#pragma once

#include <string>

#include "platform/files/file_service.h"

namespace tharn {

class Win32FileService : public FileService {
 public:
  // Relative paths are taken inside `workingFolder`; empty means the
  // process's current folder.
  explicit Win32FileService(std::string workingFolder = "") : workingFolder_(std::move(workingFolder)) {}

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
  std::wstring Full(const std::string& path) const;

  std::string workingFolder_;
  unsigned tempSerial_ = 0;  // part of every temporary name, so names rarely collide
};

}  // namespace tharn
