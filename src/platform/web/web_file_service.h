// The folder the page works in: the POSIX service over Emscripten's file
// system, whose folder the page keeps in the browser's storage. Every file a
// replacement puts in place is reported to the page, which stores the folder
// and shows the file in its list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

namespace tharn {

class WebFileService : public FileService {
 public:
  // `saved` is called with the path of every file a committed replacement
  // put in place.
  WebFileService(FileService& inner, std::function<void(const std::string& path)> saved)
      : inner_(inner), saved_(std::move(saved)) {}

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override {
    return inner_.OpenForReading(path, file);
  }
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return inner_.ListFolder(folder, names);
  }
  FileStatus Identify(const std::string& path, FileIdentity& identity) override {
    return inner_.Identify(path, identity);
  }
  std::string CurrentFolder() override { return inner_.CurrentFolder(); }

 private:
  FileService& inner_;
  std::function<void(const std::string& path)> saved_;
};

}  // namespace tharn
