// tharnwold-edit --demo: the user's own copy of the demo world that is
// installed beside the program. The copy is made the first time; a file the
// user has there (edited or not) is never replaced, and one that is missing
// is copied again.
#pragma once

#include <string>

#include "platform/files/file_service.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {

// Where the installed demo world lies, from the executable's folder: under the
// prefix it was installed in (bin/ beside share/), in the build tree, and
// beside the programs of the Windows zip. The first that is a folder serves.
inline constexpr const char* kInstalledDemoPlaces[] = {
    "../share/tharnwold-edit/demo",
    "share/tharnwold-edit/demo",
    "demo",
};

// The user's copy, under the user's data folder.
inline constexpr const char* kUserDemoPlace = "tharnwold-edit/demo";

struct DemoFolder {
  std::string folder;  // the user's copy, ready
  std::string error;   // or the one line that says why there is none
  // The world the demo opens with, loaded before the menu shows as a FILE
  // of the command line is: the copy's snapshot.
  std::string file{};
  const WorldFileKind* fileKind = nullptr;
};

// Finds the installed demo world from `executableFolder`, makes the user's
// copy under `userDataFolder` and copies into it what it lacks. `files`
// takes full paths.
DemoFolder PrepareDemoFolder(FileService& files, const std::string& executableFolder,
                             const std::string& userDataFolder);

}  // namespace tharn
