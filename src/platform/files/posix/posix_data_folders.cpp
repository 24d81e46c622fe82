#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/files/data_folders.h"

namespace tharn {

namespace {

// A variable that is unset, empty or not a full path counts as unset, as the
// XDG base directory rules say.
std::string FullPathVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

std::string ExecutableFolder() {
  std::vector<char> path(4096);
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
  std::string full(path.data(), static_cast<std::size_t>(n));
  const std::size_t slash = full.rfind('/');
  return slash == 0 ? "/" : full.substr(0, slash);
}

std::string UserDataFolder() {
  const std::string data = FullPathVariable("XDG_DATA_HOME");
  if (!data.empty()) return data;
  const std::string home = FullPathVariable("HOME");
  return home.empty() ? "" : home + "/.local/share";
}

FileStatus MakeFolders(const std::string& path) {
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (!folder.empty() && ::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return FileStatus::FromErrno(errno);
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return FileStatus::FromErrno(errno);
  return S_ISDIR(info.st_mode) ? FileStatus::Ok() : FileStatus::Error(FileStatus::Kind::NotAFolder, path);
}

}  // namespace tharn
