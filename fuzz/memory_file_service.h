// The file service in memory, for the fuzz targets: thousands of runs a
// second touch no disk, and a name a fuzzer types (an absolute path, "..")
// reaches no file outside it. Names are whole paths in one flat table;
// folders exist only as the prefixes of names.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

namespace tharn::fuzzing {

class MemoryFileService : public FileService {
 public:
  void Put(const std::string& path, std::vector<std::uint8_t> bytes) { files_[Normal(path)] = std::move(bytes); }

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  FileStatus Identify(const std::string& path, FileIdentity& identity) override;
  std::string CurrentFolder() override { return "/memory"; }

 private:
  // "./a//b" as "a/b"; "" for the folder itself.
  static std::string Normal(const std::string& path);
  bool IsFolder(const std::string& folder) const;

  std::map<std::string, std::vector<std::uint8_t>> files_;
};

}  // namespace tharn::fuzzing
