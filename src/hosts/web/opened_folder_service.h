// A folder of the user's own disk, opened in the page through the File System
// Access API ("Open a folder…"): the page holds its directory handle, and
// each operation is a call into the page that the program waits for. The
// API's writable files are written aside and take the file's place when
// closed, which gives the replacement in one step that saves rely on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

namespace tharn {

class OpenedFolderService : public FileService {
 public:
  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  FileStatus Identify(const std::string& path, FileIdentity& identity) override;
  std::string CurrentFolder() override;
};

// True once the user has opened a folder of their own in the page.
bool PageHasOpenedFolder();

}  // namespace tharn
