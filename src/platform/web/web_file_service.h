// The folder the page works in: the folder kept in the browser's storage
// (the POSIX service over Emscripten's file system, which the page stores),
// or, once the user has opened one, a folder of their own disk. Every file
// a replacement puts in place is reported to the page, which stores the
// folder and shows the file in its list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

namespace tharn {

class WebFileService : public FileService {
 public:
  // `opened` serves while `useOpened()` is true, `stored` otherwise. `saved`
  // is called with the path of every file a committed replacement put in
  // place.
  WebFileService(FileService& stored, FileService& opened, std::function<bool()> useOpened,
                 std::function<void(const std::string& path)> saved)
      : stored_(stored), opened_(opened), useOpened_(std::move(useOpened)), saved_(std::move(saved)) {}

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override {
    return Serving().OpenForReading(path, file);
  }
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return Serving().ListFolder(folder, names);
  }
  FileStatus Identify(const std::string& path, FileIdentity& identity) override {
    return Serving().Identify(path, identity);
  }
  std::string CurrentFolder() override { return Serving().CurrentFolder(); }

 private:
  FileService& Serving() { return useOpened_ && useOpened_() ? opened_ : stored_; }

  FileService& stored_;
  FileService& opened_;
  std::function<bool()> useOpened_;
  std::function<void(const std::string& path)> saved_;
};

}  // namespace tharn
