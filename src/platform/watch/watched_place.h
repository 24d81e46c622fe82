// Where a watched file lies: the folder that is watched and the name in it
// that counts. The same on every system but for what separates folders.
#pragma once

#include <string>

namespace tharn {

struct WatchedPlace {
  std::string folder;  // empty: nothing is watched
  std::string name;
};

// `path` as the file service takes it, relative paths in `workingFolder`
// (empty: the process's current folder), split at its last separator: '/',
// and '\' too where `backslashes` (Windows). A path that ends in a separator
// names no file.
WatchedPlace PlaceOf(const std::string& workingFolder, const std::string& path, bool backslashes);

}  // namespace tharn
