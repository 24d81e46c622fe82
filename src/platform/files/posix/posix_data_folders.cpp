/*
 * Finds the running program's folder through the /proc/self/exe link, or gives an empty string.
 */
#include <unistd.h>

#include <vector>

#include "platform/files/data_folders.h"

namespace tharn {

std::string ExecutableFolder() {
  std::vector<char> path(4096);
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path short without an error, so a full buffer counts as failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
  std::string full(path.data(), static_cast<std::size_t>(n));
  const std::size_t slash = full.rfind('/');
  return slash == 0 ? "/" : full.substr(0, slash);
}

}  // namespace tharn
