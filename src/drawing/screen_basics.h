// What start-up sets once and every screen reads: the screen size and the two
// black images used as erasers.
#pragma once

#include <cstdint>

#include "machine/graphics/graph_device.h"

namespace tharn {

struct ScreenBasics {
  std::int16_t MaxX = 0;
  std::int16_t MaxY = 0;
  ImageBuffer FieldEraser;  // 37 x 9 black pixels: blanks a text field
  ImageBuffer TileEraser;   // 8 x 8 black pixels: blanks a tile's rendering spot
};

}  // namespace tharn
