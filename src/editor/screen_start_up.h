// Start-up's part of the screen: the graphics device opened, the screen's
// size and the two erasers taken from its blank page, the text style set and
// the tile images rendered. The program does it once; so does a picture of
// the map drawn on a device of its own.
#pragma once

#include "drawing/screen_basics.h"
#include "drawing/tile_set.h"
#include "machine/machine.h"

namespace tharn {

void StartUpScreen(Machine& machine, ScreenBasics& screen, TileSet& tiles);

}  // namespace tharn
