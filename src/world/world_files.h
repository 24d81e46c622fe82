// The four file commands of the main menu: load and save a snapshot, load and
// save the game executable.
#pragma once

#include "editor/editor_state.h"
#include "platform/platform.h"
#include "shell/shared_globals.h"
#include "world/world_image.h"

namespace tharn {

class WorldFiles {
 public:
  WorldFiles(Platform& platform, SharedGlobals& globals, WorldImage& world, EditorState& editor)
      : platform_(platform), globals_(globals), world_(world), editor_(editor) {}

  void LoadSnapshot();
  void SaveSnapshot();
  void LoadGameExecutable();
  void SaveGameExecutable();

 private:
  Platform& platform_;
  SharedGlobals& globals_;
  WorldImage& world_;
  EditorState& editor_;
};

}  // namespace tharn
