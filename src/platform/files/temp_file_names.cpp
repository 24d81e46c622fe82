/*
 * Builds temp file names and recognises them again by accepting only what the builder could have
 * printed, so that a cleanup passes over similar names.
 */
#include "platform/files/temp_file_names.h"

namespace tharn {

namespace {

constexpr char kPrefix[] = ".tharnwold-";
constexpr char kSuffix[] = ".tmp";

}  // namespace

std::string TempFileName(long pid, unsigned serial) {
  return kPrefix + std::to_string(pid) + "-" + std::to_string(serial) + kSuffix;
}

bool IsTempFileName(const std::string& name, long& pid) {
  const std::size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
  if (name.size() <= prefix + suffix || name.compare(0, prefix, kPrefix) != 0 ||
      name.compare(name.size() - suffix, suffix, kSuffix) != 0)
    return false;
  const std::string middle = name.substr(prefix, name.size() - prefix - suffix);  // "PID-SERIAL"
  const std::size_t dash = middle.find('-');
  // At most nine digits of process id, so stol below cannot overflow even a 32-bit long.
  if (dash == std::string::npos || dash == 0 || dash > 9 || dash + 1 == middle.size() || middle[0] == '0')
    return false;
  if (middle[dash + 1] == '0' && dash + 2 != middle.size()) return false;  // as printed: no leading zeros
  // A second dash fails here too: "12-3-4" is refused.
  for (std::size_t i = 0; i < middle.size(); ++i)
    if (i != dash && (middle[i] < '0' || middle[i] > '9')) return false;
  pid = std::stol(middle.substr(0, dash));
  return true;
}

bool MayRemoveTempFile(bool locked, std::int64_t secondsUnwritten) {
  // Exactly 60 seconds is still too fresh, as is a negative age from a write time in the future.
  return locked && secondsUnwritten > kStaleTempFileSeconds;
}

}  // namespace tharn
