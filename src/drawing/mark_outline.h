// The region mark as the map's layer shows it: a dashed outline round the
// marked block of cells, and the block's size beside it ("9 x 7"), so that
// it reads on every tile. Like the views it changes no pixel of the map
// underneath.
#pragma once

#include <optional>
#include <utility>

#include "drawing/map_views.h"

namespace tharn {

// The outline's dashes: light green and black, two pixels each, which no
// tile hides.
inline constexpr std::uint8_t kMarkColour = 10;
inline constexpr std::uint8_t kMarkShade = 0;

// The outline on the border pixels of the block of cells from (left, top)
// to (right, bottom), both included, and its size in cells below it (above
// it, or inside, where the map has no room). The cell `skipped` keeps its
// pixels, so that the cursor there stays whole.
void DrawMarkOutline(MapLayer& layer, int left, int top, int right, int bottom,
                     std::optional<std::pair<int, int>> skipped = std::nullopt);

}  // namespace tharn
