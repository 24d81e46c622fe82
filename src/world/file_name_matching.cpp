#include "world/file_name_matching.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/run_time.h"

namespace tharn {

namespace {

// "dir/" for "dir/name", "" for a bare name: what a folder's entry is joined to.
std::string PrefixOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string BaseOf(const std::string& name) { return name.substr(PrefixOf(name).size()); }

// Looks in the folder of `name` for names that differ from it only in case.
// `found` is false when there is none.
FileStatus FindCaseVariant(FileService& files, const std::string& name, std::string& path, bool& found) {
  found = false;
  std::vector<std::string> names;
  const FileStatus listed = files.ListFolder(FolderOf(name), names);
  if (!listed.ok()) return listed;
  std::sort(names.begin(), names.end());
  const std::string base = BaseOf(name);
  for (const std::string& candidate : names)
    if (SameIgnoringCase(candidate, base)) {
      path = PrefixOf(name) + candidate;
      found = true;
      break;
    }
  return FileStatus::Ok();
}

}  // namespace

std::string FolderOf(const std::string& name) {
  const std::string prefix = PrefixOf(name);
  if (prefix.empty()) return ".";
  if (prefix == "/") return "/";
  return prefix.substr(0, prefix.size() - 1);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpCase(static_cast<std::uint8_t>(a[i])) != UpCase(static_cast<std::uint8_t>(b[i]))) return false;
  return true;
}

FileStatus FindFileToWrite(FileService& files, const std::string& name, std::string& path, bool& exists) {
  FileIdentity identity;
  const FileStatus exact = files.Identify(name, identity);
  if (exact.ok()) {
    path = name;
    exists = true;
    return exact;
  }
  if (exact.kind() != FileStatus::Kind::NotFound) return exact;
  const FileStatus looked = FindCaseVariant(files, name, path, exists);
  if (!looked.ok()) return looked;
  if (!exists) path = name;
  return FileStatus::Ok();
}

// Reading looks for the file as writing does, but a file must be there.
FileStatus FindFileToRead(FileService& files, const std::string& name, std::string& path) {
  bool exists = false;
  const FileStatus status = FindFileToWrite(files, name, path, exists);
  if (status.ok() && !exists) return FileStatus::FromErrno(ENOENT);
  return status;
}

}  // namespace tharn
