/*
 * Answers the file service's calls from one sorted map of path to bytes. Paths go through Normal
 * before the map is touched, so that stored names and lookups agree on one spelling, and IsFolder
 * works out from the keys whether a name is a folder. A reader works on its own copy of the bytes;
 * a replacement gathers its bytes apart and reaches the map only on Commit.
 */
#include "memory_file_service.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tharn::fuzzing {

namespace {

class MemoryReadableFile : public ReadableFile {
 public:
  // Copies the bytes, so a later commit to the same name cannot change them under an open reader.
  explicit MemoryReadableFile(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::uint64_t Size() override { return bytes_.size(); }
  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    // at_ never passes the size, so the subtraction cannot wrap. The end shows as got == 0 with an
    // Ok status: 10 bytes read by fours give 4, 4, 2, 0.
    got = std::min(n, bytes_.size() - at_);
    if (got != 0) std::memcpy(into, bytes_.data() + at_, got);
    at_ += got;
    return FileStatus::Ok();
  }
  FileStatus Close() override { return FileStatus::Ok(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

class MemoryReplacementFile : public ReplacementFile {
 public:
  // Keeps a reference to the service's map, so the service must outlive this file.
  MemoryReplacementFile(std::map<std::string, std::vector<std::uint8_t>>& files, std::string name)
      : files_(files), name_(std::move(name)) {}
  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    written_.insert(written_.end(), from, from + n);
    return FileStatus::Ok();
  }
  FileStatus Commit(bool& replaced) override {
    // Until this line the old content stands; a replacement dropped without Commit leaves the map
    // as it was.
    files_[name_] = std::move(written_);
    replaced = true;
    return FileStatus::Ok();
  }

 private:
  std::map<std::string, std::vector<std::uint8_t>>& files_;
  std::string name_;
  std::vector<std::uint8_t> written_;
};

}  // namespace

std::string MemoryFileService::Normal(const std::string& path) {
  std::string normal;
  std::size_t at = 0;
  // The bound is <= because the last part ends at size(), which sets at to size() + 1. "a/" takes
  // one more pass with an empty part, which is skipped. ".." is kept as an ordinary name.
  while (at <= path.size()) {
    std::size_t end = path.find_first_of("/\\", at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    if (!part.empty() && part != ".") normal += (normal.empty() ? "" : "/") + part;
    at = end + 1;
  }
  return normal;
}

bool MemoryFileService::IsFolder(const std::string& folder) const {
  if (folder.empty()) return true;
  // The first key not below "a/" is under folder "a" if any key is: "a.txt" sorts before "a/" and
  // is passed over.
  const auto next = files_.lower_bound(folder + "/");
  return next != files_.end() && next->first.compare(0, folder.size() + 1, folder + "/") == 0;
}

FileStatus MemoryFileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  const std::string name = Normal(path);
  const auto found = files_.find(name);
  if (found == files_.end()) return FileStatus::FromErrno(IsFolder(name) ? EISDIR : ENOENT);
  file = std::make_unique<MemoryReadableFile>(found->second);
  return FileStatus::Ok();
}

FileStatus MemoryFileService::CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  const std::string name = Normal(path);
  if (name.empty() || IsFolder(name)) return FileStatus::FromErrno(EISDIR);
  const std::size_t slash = name.rfind('/');
  // A parent exists only if some file already lies under it; a name without a slash needs none.
  if (slash != std::string::npos && !IsFolder(name.substr(0, slash))) return FileStatus::FromErrno(ENOENT);
  file = std::make_unique<MemoryReplacementFile>(files_, name);
  return FileStatus::Ok();
}

FileStatus MemoryFileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  const std::string name = Normal(folder);
  names.clear();
  if (files_.count(name)) return FileStatus::FromErrno(ENOTDIR);
  if (!IsFolder(name)) return FileStatus::FromErrno(ENOENT);
  const std::string prefix = name.empty() ? "" : name + "/";
  for (const auto& [path, bytes] : files_) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = path.substr(prefix.size());
    // Listing "a" with "a/b/c" and "a/b/d" stored gives "b" twice, so the search below keeps one.
    const std::string entry = rest.substr(0, rest.find('/'));
    if (std::find(names.begin(), names.end(), entry) == names.end()) names.push_back(entry);
  }
  return FileStatus::Ok();
}

FileStatus MemoryFileService::Identify(const std::string& path, FileIdentity& identity) {
  const std::string name = Normal(path);
  if (!files_.count(name) && !IsFolder(name)) return FileStatus::FromErrno(ENOENT);
  // Taken from the normal name, so "./a//b" and "a/b" have the same identity.
  identity = {1, std::hash<std::string>()(name)};
  return FileStatus::Ok();
}

}  // namespace tharn::fuzzing
