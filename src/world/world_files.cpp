#include "world/world_files.h"

namespace tharn {

// Placeholders until the file exchange is built: each returns to the menu.
void WorldFiles::LoadSnapshot() {}
void WorldFiles::SaveSnapshot() {}
void WorldFiles::LoadGameExecutable() {}
void WorldFiles::SaveGameExecutable() {}

}  // namespace tharn
