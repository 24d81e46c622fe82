/*
 * Keeps a tree of files in memory: a map from full path to contents and inode number, and a set of
 * folder paths. Names are first brought to one form by Full, so different spellings of a path meet
 * at the same entry. Write and a committed replacement both store through Put, which puts a new
 * block of bytes in place instead of changing the old one. Readers share the block they found at
 * opening.
 */
#include "support/memory_file_service.h"

#include <algorithm>
#include <cerrno>

namespace tharn::testing {

// Holds its own share of the bytes, so a Put on the same path does not disturb a read in progress.
class MemoryFileService::Reader : public ReadableFile {
 public:
  explicit Reader(std::shared_ptr<const Bytes> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() override { return bytes_->size(); }
  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    // The end shows as got 0 with an Ok status: 10 bytes read 4 at a time give 4, 4, 2 and 0. at_
    // never passes the size, so the subtraction cannot wrap.
    got = std::min(n, bytes_->size() - at_);
    std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(at_), got, into);
    at_ += got;
    return FileStatus::Ok();
  }
  FileStatus Close() override { return FileStatus::Ok(); }

 private:
  std::shared_ptr<const Bytes> bytes_;  // as it was when opened
  std::size_t at_ = 0;
};

// Collects the bytes by itself; the service sees nothing until Commit, and dropping the object
// before that leaves the old file as it was.
class MemoryFileService::Replacement : public ReplacementFile {
 public:
  Replacement(MemoryFileService& service, std::string full) : service_(service), full_(std::move(full)) {}
  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    bytes_.insert(bytes_.end(), from, from + n);
    return FileStatus::Ok();
  }
  FileStatus Commit(bool& replaced) override {
    // The bytes are moved out, so a replacement is good for one commit.
    service_.Put(full_, std::move(bytes_));
    replaced = true;
    return FileStatus::Ok();
  }

 private:
  MemoryFileService& service_;
  std::string full_;
  Bytes bytes_;
};

// Both folders must be there from the start, since CreateReplacement refuses a path whose parent
// is not in the set.
MemoryFileService::MemoryFileService() : folders_{"/", kWorkingFolder} {}

// Makes a path absolute and resolves it by its text alone: "/a/../b//c/" becomes "/b/c", and an
// empty path becomes the working folder. A ".." at the root is dropped.
std::string MemoryFileService::Full(const std::string& path) {
  const std::string joined = !path.empty() && path[0] == '/' ? path : std::string(kWorkingFolder) + "/" + path;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    // After the last slash find returns npos, which min cuts to the length; start then moves past
    // the end and the loop stops.
    const std::size_t end = std::min(joined.find('/', start), joined.size());
    const std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string full;
  for (const std::string& part : parts) full += "/" + part;
  return full.empty() ? "/" : full;
}

// Expects a result of Full. "/a/b" gives "/a"; "/a" gives "/" instead of an empty string, and "/"
// is its own parent.
std::string MemoryFileService::Parent(const std::string& full) {
  const std::size_t slash = full.rfind('/');
  return slash == 0 ? "/" : full.substr(0, slash);
}

void MemoryFileService::Put(const std::string& full, Bytes bytes) {
  // A fresh inode number even for an existing path, so Identify tells a replaced file from the one
  // before it.
  files_[full] = {std::make_shared<const Bytes>(std::move(bytes)), nextInode_++};
}

FileStatus MemoryFileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  const std::string full = Full(path);
  if (folders_.count(full)) return FileStatus::FromErrno(EISDIR);
  const auto found = files_.find(full);
  if (found == files_.end()) return FileStatus::FromErrno(ENOENT);
  file = std::make_unique<Reader>(found->second.bytes);
  return FileStatus::Ok();
}

FileStatus MemoryFileService::CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  const std::string full = Full(path);
  if (folders_.count(full)) return FileStatus::FromErrno(EISDIR);
  // ENOTDIR when the parent is itself a file, ENOENT when it does not exist. Write, in contrast,
  // makes the folders it needs.
  if (!folders_.count(Parent(full))) return FileStatus::FromErrno(files_.count(Parent(full)) ? ENOTDIR : ENOENT);
  file = std::make_unique<Replacement>(*this, full);
  return FileStatus::Ok();
}

FileStatus MemoryFileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  const std::string full = Full(folder);
  if (!folders_.count(full)) return FileStatus::FromErrno(files_.count(full) ? ENOTDIR : ENOENT);
  const std::string prefix = full == "/" ? "/" : full + "/";
  names.clear();
  auto add = [&](const std::string& path) {
    // Takes direct children only. For "/a" the prefix is "/a/": "/a/b" adds "b", "/a/b/c" has a
    // further slash and "/ab" lacks the prefix. The size test keeps the root out of its own list.
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
        path.find('/', prefix.size()) == std::string::npos)
      names.push_back(path.substr(prefix.size()));
  };
  for (const auto& [path, file] : files_) add(path);
  for (const std::string& path : folders_) add(path);
  return FileStatus::Ok();
}

FileStatus MemoryFileService::Identify(const std::string& path, FileIdentity& identity) {
  const auto found = files_.find(Full(path));
  if (found == files_.end()) return FileStatus::FromErrno(ENOENT);
  // The first number is the same for all files, so the inode alone tells them apart.
  identity = {1, found->second.inode};
  return FileStatus::Ok();
}

void MemoryFileService::Write(const std::string& name, const Bytes& bytes) {
  MakeFolder(Parent(Full(name)));
  Put(Full(name), bytes);
}

MemoryFileService::Bytes MemoryFileService::Read(const std::string& name) const {
  const auto found = files_.find(Full(name));
  // A missing file reads as empty, just like a file without bytes; Has tells the two apart.
  return found == files_.end() ? Bytes() : *found->second.bytes;
}

bool MemoryFileService::Has(const std::string& name) const {
  const std::string full = Full(name);
  return files_.count(full) || folders_.count(full);
}

void MemoryFileService::MakeFolder(const std::string& name) {
  // Adds the folder and each one above it; the root ends the walk and is in the set already.
  for (std::string full = Full(name); full != "/"; full = Parent(full)) folders_.insert(full);
}

std::map<std::string, MemoryFileService::Bytes> MemoryFileService::Contents() const {
  std::map<std::string, Bytes> all;
  const std::string prefix = std::string(kWorkingFolder) + "/";
  for (const auto& [path, file] : files_)
    all[path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path] = *file.bytes;
  return all;
}

}  // namespace tharn::testing
