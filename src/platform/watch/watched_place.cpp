/*
 * Splits a path into the folder to watch and the file name in it, first joining a relative path to
 * the working folder; both come back empty when the path names no file.
 */
#include "platform/watch/watched_place.h"

namespace tharn {

namespace {

bool StartsAbsolute(const std::string& path, bool backslashes) {
  if (path.empty()) return false;
  if (path[0] == '/') return true;
  if (!backslashes) return false;
  return path[0] == '\\' || (path.size() >= 2 && path[1] == ':');
}

}  // namespace

WatchedPlace PlaceOf(const std::string& workingFolder, const std::string& path, bool backslashes) {
  if (path.empty()) return {};
  const char separator = backslashes ? '\\' : '/';
  const std::string full = workingFolder.empty() || StartsAbsolute(path, backslashes)
                               ? path
                               : workingFolder + separator + path;
  const std::size_t last = full.find_last_of(backslashes ? "/\\" : "/");
  if (last == std::string::npos) return {".", full};
  if (last + 1 == full.size()) return {};
  // A file in a root ("/", "C:\") lies in the root itself, separator and all.
  const bool inRoot = last == 0 || (backslashes && last == 2 && full[1] == ':');
  // "C:\a.txt" has last == 2 and gives "C:\" and "a.txt"; "C:" alone would mean the drive's
  // current folder.
  return {full.substr(0, inRoot ? last + 1 : last), full.substr(last + 1)};
}

}  // namespace tharn
