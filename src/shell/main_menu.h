// The main menu: the framed title band with its tile mosaics, the menu box
// between two nests of rectangles, the about text, and the dispatch of keys.
#pragma once

#include <vector>

#include "drawing/screen_basics.h"
#include "drawing/tile_set.h"
#include "editor/editor.h"
#include "editor/play_key.h"
#include "editor/world_reload.h"
#include "machine/keys/command_wait.h"
#include "machine/machine.h"
#include "shell/menu_clicks.h"
#include "shell/world_files.h"
#include "world/world_image.h"

namespace tharn {

class Shell final : private CommandWait {
 public:
  Shell(Machine& machine, ScreenBasics& screen, WorldImage& world, TileSet& tiles, Editor& editor,
        WorldFiles& files)
      : machine_(machine), screen_(screen), world_(world), tiles_(tiles), editor_(editor), files_(files) {}

  // Runs menu passes until Q.
  void MainMenu();
  // One drawing of the menu screen (steps 1 to 5 of a pass).
  void DrawMenu();

  // Where F5 goes; none: F5 does nothing, as any key without a command.
  PlayKey* playKey = nullptr;
  // Offered while the menu waits for its key; none: it never asks.
  WorldReload* reload = nullptr;

 private:
  // A reload of the world's file offered while the menu waits.
  bool WhileWaiting() override;
  void DrawFrames();
  void DrawTexts();
  void DrawMosaics();

  Machine& machine_;
  ScreenBasics& screen_;
  WorldImage& world_;
  TileSet& tiles_;
  Editor& editor_;
  WorldFiles& files_;
  MenuClicks clicks_;  // a click on a command's line is its letter
  std::vector<int> reloadedCells_;
};

}  // namespace tharn
