// The window's title: the program's name and, once a world was loaded, its
// file, with a "*" while the world has edits that are not saved, and a note
// while those edits have no recovery copy.
#pragma once

#include <string>

#include "session/world_title.h"

namespace tharn {

// "MAP EDITOR FOR THARNWOLD", "MAP EDITOR FOR THARNWOLD - l1.sna",
// "MAP EDITOR FOR THARNWOLD - *l1.sna" and, with `unkept` and unsaved edits,
// "MAP EDITOR FOR THARNWOLD - *l1.sna (no recovery copy)".
std::string WindowTitle(const WorldTitle& title, bool unkept);

}  // namespace tharn
