// The map editor: its screen, its loop and its edit commands, working on the
// world image and the editor state.
#pragma once

#include "editor/editor_state.h"
#include "editor/tile_set.h"
#include "platform/platform.h"
#include "shell/shared_globals.h"
#include "world/world_image.h"

namespace tharn {

class Editor {
 public:
  Editor(Platform& platform, SharedGlobals& globals, WorldImage& world, TileSet& tiles, EditorState& state)
      : platform_(platform), globals_(globals), world_(world), tiles_(tiles), state_(state) {}

  void RunEditor();

 private:
  Platform& platform_;
  SharedGlobals& globals_;
  WorldImage& world_;
  TileSet& tiles_;
  EditorState& state_;
};

}  // namespace tharn
