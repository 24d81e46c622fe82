// The folders the program finds outside its working folder: its own, where
// what is installed beside it lies, and the user's data folder, where the
// user's own copy of the demo world is kept. Full paths; "" when the system
// does not tell.
#pragma once

#include <string>

#include "platform/files/file_service.h"

namespace tharn {

// The folder of the running executable, whatever the prefix it was installed in.
std::string ExecutableFolder();

// $XDG_DATA_HOME, else ~/.local/share; on Windows %LOCALAPPDATA%.
std::string UserDataFolder();

// Makes `path` and the folders above it that are missing; a folder that is
// there already is no failure.
FileStatus MakeFolders(const std::string& path);

}  // namespace tharn
