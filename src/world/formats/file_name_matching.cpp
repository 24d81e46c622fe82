#include "world/formats/file_name_matching.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "text/upper_case.h"

namespace tharn {

namespace {

// "dir/" for "dir/name", "" for a bare name: what a folder's entry is joined to.
std::string PrefixOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The name a folder entry is known by in `folder` ("" or "dir/" as PrefixOf
// gives it) for `part`: the exact spelling if there is an entry of that name
// (a link that leads nowhere is one), otherwise the first entry in sorted
// order that differs from it only in case. `found` is false when there is none.
FileStatus MatchEntry(FileService& files, const std::string& folder, const std::string& part, std::string& entry,
                      bool& found) {
  found = false;
  FileIdentity identity;
  const FileStatus exact = files.Identify(folder + part, identity);
  if (exact.ok()) {
    entry = part;
    found = true;
    return exact;
  }
  if (exact.kind() != FileStatus::Kind::NotFound) return exact;
  std::vector<std::string> names;
  const FileStatus listed = files.ListFolder(folder.empty() ? "." : folder, names);
  // A folder the user may write in but not list has no other spelling to
  // offer: the name stands as it was given.
  if (listed.kind() == FileStatus::Kind::AccessDenied) return FileStatus::Ok();
  if (!listed.ok()) return listed;
  std::sort(names.begin(), names.end());
  if (std::find(names.begin(), names.end(), part) != names.end()) {
    entry = part;
    found = true;
    return FileStatus::Ok();
  }
  for (const std::string& candidate : names)
    if (SameIgnoringCase(candidate, part)) {
      entry = candidate;
      found = true;
      break;
    }
  return FileStatus::Ok();
}

}  // namespace

std::string BareFileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& name) {
  const std::string prefix = PrefixOf(name);
  if (prefix.empty()) return ".";
  if (prefix == "/") return "/";
  return prefix.substr(0, prefix.size() - 1);
}

// Windows says a file is no folder in words of its own ("invalid name"),
// which arrive as Other.
FileStatus FolderStatus(FileService& files, const std::string& folder) {
  std::vector<std::string> names;
  const FileStatus listed = files.ListFolder(folder, names);
  if (listed.ok()) return FileStatus::FromErrno(ENOENT);
  if (listed.kind() != FileStatus::Kind::NotFound && listed.kind() != FileStatus::Kind::Other) return listed;
  FileIdentity identity;
  const FileStatus found = files.Identify(folder, identity);
  if (found.ok()) return FileStatus::Error(FileStatus::Kind::NotAFolder, folder);
  if (found.kind() == FileStatus::Kind::NotFound) return FileStatus::Error(FileStatus::Kind::NoSuchFolder, folder);
  return listed;
}

bool NamesAFolderFault(const FileStatus& status) {
  return status.kind() == FileStatus::Kind::NoSuchFolder || status.kind() == FileStatus::Kind::NotAFolder;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpCase(static_cast<std::uint8_t>(a[i])) != UpCase(static_cast<std::uint8_t>(b[i]))) return false;
  return true;
}

// Part by part from the start: each folder is matched as the file is, so
// "SUB\x.sna" finds "sub/X.SNA".
FileStatus FindFileToWrite(FileService& files, const std::string& name, std::string& path, bool& exists) {
  std::string rest = name;
  std::replace(rest.begin(), rest.end(), '\\', '/');
  path.assign(rest.starts_with('/') ? 1 : 0, '/');  // from the root, or from the current folder
  exists = false;
  for (;;) {
    const std::size_t start = rest.find_first_not_of('/');
    if (start == std::string::npos) return FileStatus::FromErrno(ENOENT);  // no file named at all
    const std::size_t end = rest.find('/', start);
    const std::string part = rest.substr(start, end - start);
    rest = end == std::string::npos ? std::string() : rest.substr(end);
    const bool last = rest.find_first_not_of('/') == std::string::npos;
    std::string entry = part;
    bool found = false;
    if (part != "." && part != "..") {
      const FileStatus matched = MatchEntry(files, path, part, entry, found);
      // A folder on the way that is missing, or a file, is named as such.
      if (!matched.ok() && !path.empty()) {
        const FileStatus folder = FolderStatus(files, FolderOf(path));
        if (NamesAFolderFault(folder)) return folder;
      }
      if (!matched.ok()) return matched;
    }
    if (last) {
      path += found ? entry : part;
      exists = found;
      return FileStatus::Ok();
    }
    path += entry + "/";
  }
}

// Reading looks for the file as writing does, but a file must be there.
FileStatus FindFileToRead(FileService& files, const std::string& name, std::string& path) {
  bool exists = false;
  const FileStatus status = FindFileToWrite(files, name, path, exists);
  if (status.ok() && !exists) return FileStatus::FromErrno(ENOENT);
  return status;
}

}  // namespace tharn
