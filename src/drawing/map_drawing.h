// The map as the editor screen draws it, at the screen's top left: the tile of
// every cell and, with the domain view on, the outline of each cell of the
// domain the view marks. The editor and the command line's pictures both
// draw it here.
#pragma once

#include <cstdint>
#include <optional>

#include "drawing/tile_set.h"
#include "machine/graphics/graph_device.h"
#include "world/world_image.h"

namespace tharn {

// The map's part of the screen, from its top left: 64 x 61 cells of 7 x 7 pixels.
inline constexpr int kMapPixelsWide = 7 * kMapColumns;  // 448
inline constexpr int kMapPixelsHigh = 7 * kMapRows;     // 427

// Every cell's tile; then, when `outlinedDomain` is given, the blue outline
// of each cell in that domain, the colour back to white after each.
void DrawMap(GraphDevice& graph, TileSet& tiles, const WorldImage& world, std::optional<std::uint8_t> outlinedDomain);

// The box of cell (x, y) on the screen, 7 x 7 pixels.
inline ScreenRect CellBox(int x, int y) { return {7 * x - 7, 7 * y - 7, 7, 7}; }

// The one-pixel rectangle on the border of the box of (x, y), in the current
// colour.
void DrawCellOutline(GraphDevice& graph, int x, int y);

}  // namespace tharn
