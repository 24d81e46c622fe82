// Systems without a watch of ours (macOS, the browser's own file system):
// nothing is watched, and the program never hears of a change.
#include "platform/watch/file_watch.h"

namespace tharn {

std::unique_ptr<FileWatch> MakeNativeFileWatch(const std::string& /*workingFolder*/) { return nullptr; }

}  // namespace tharn
