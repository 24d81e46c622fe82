// The files the page's program works with: the folder kept in the browser's
// storage (the POSIX service over Emscripten's file system, which the page
// stores) or, once the user has opened one, a folder of their own disk for
// the names typed at the prompts; full paths, such as those of the
// program's own recovery copies, always lie in the browser's storage. Every
// change (a committed replacement, a removal) is reported to the page, which
// stores the folders and shows the files in its list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

namespace tharn {

class WebFileService : public FileService {
 public:
  // `saved` is true for a file a committed replacement put in place, false
  // for one removed.
  using ChangeReport = std::function<void(const std::string& path, bool saved)>;

  // `opened` serves relative paths while `useOpened()` is true, `stored`
  // everything else.
  WebFileService(FileService& stored, FileService& opened, std::function<bool()> useOpened, ChangeReport changed)
      : stored_(stored), opened_(opened), useOpened_(std::move(useOpened)), changed_(std::move(changed)) {}

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override {
    return Serving(path).OpenForReading(path, file);
  }
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return Serving(folder).ListFolder(folder, names);
  }
  FileStatus Identify(const std::string& path, FileIdentity& identity) override {
    return Serving(path).Identify(path, identity);
  }
  // The folder as the user knows it, for the words that name it ("The file
  // was not found in ..."): an opened folder of the disk by its name, the
  // stored one as kStoredFolderName, not by its path in the program's files.
  std::string CurrentFolder() override {
    return useOpened_ && useOpened_() ? opened_.CurrentFolder() : kStoredFolderName;
  }
  static constexpr const char* kStoredFolderName = "the page's folder";
  FileStatus RemoveFile(const std::string& path) override;
  FileStatus MakeFolders(const std::string& path) override { return Serving(path).MakeFolders(path); }
  FileStatus LockFile(const std::string& path, std::unique_ptr<FileLock>& lock, bool& heldElsewhere) override {
    return Serving(path).LockFile(path, lock, heldElsewhere);
  }
  FileStatus OpenOwnFile(const std::string& path, std::unique_ptr<ReadableFile>& file) override {
    return Serving(path).OpenOwnFile(path, file);
  }
  FileStatus CreateOwnReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus CanonicalFolder(const std::string& folder, std::string& canonical) override {
    return Serving(folder).CanonicalFolder(folder, canonical);
  }

 private:
  FileService& Serving(const std::string& path) {
    const bool full = !path.empty() && path.front() == '/';
    return !full && useOpened_ && useOpened_() ? opened_ : stored_;
  }

  FileService& stored_;
  FileService& opened_;
  std::function<bool()> useOpened_;
  ChangeReport changed_;
};

}  // namespace tharn
