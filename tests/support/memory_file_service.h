// A file service that keeps its files in memory, as LevelDB's memenv keeps an
// Env: for the tests of the world and the command line that need no real
// folder, and so run the same on every system. Names are taken as POSIX
// takes them (case counts, "/" parts folders); relative ones lie in the
// working folder "/memory", which always exists. A replacement takes its
// name only when committed, and is then a new file with an identity of its
// own, as a rename over the old one gives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

namespace tharn::testing {

class MemoryFileService : public FileService {
 public:
  using Bytes = std::vector<std::uint8_t>;

  MemoryFileService();

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  FileStatus Identify(const std::string& path, FileIdentity& identity) override;
  std::string CurrentFolder() override { return kWorkingFolder; }

  // The helpers of a test's folder, as TempFolder has them: names relative
  // to the working folder, any folders in them made as needed.
  void Write(const std::string& name, const Bytes& bytes);
  Bytes Read(const std::string& name) const;
  bool Has(const std::string& name) const;
  void MakeFolder(const std::string& name);
  // Every file with its contents, by its name relative to the working folder.
  std::map<std::string, Bytes> Contents() const;

  static constexpr const char* kWorkingFolder = "/memory";

 private:
  struct File {
    std::shared_ptr<const Bytes> bytes;
    std::uint64_t inode;
  };
  class Reader;
  class Replacement;

  // `path` as a full path, "." and ".." parts resolved.
  static std::string Full(const std::string& path);
  static std::string Parent(const std::string& full);
  void Put(const std::string& full, Bytes bytes);

  std::map<std::string, File> files_;  // by full path
  std::set<std::string> folders_;      // full paths, "/" among them
  std::uint64_t nextInode_ = 1;
};

}  // namespace tharn::testing
