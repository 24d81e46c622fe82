// What the map can show over its tiles, beside the original picture: a mark
// on every cell that holds an object, telling the objects apart, or the lines
// between domains. Both are drawn into a layer of the map's own pixels, which
// the editor shows over its screen and `tharnwold render` over its picture;
// neither changes a pixel of the map underneath, nor a byte of the world.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "drawing/map_drawing.h"
#include "world/world_image.h"

namespace tharn {

// The colour of the lines between domains: light red, which no tile uses.
inline constexpr std::uint8_t kBorderColour = 12;
// A pixel of the layer that shows the map beneath: the screen's overlay
// takes the layer as it is.
inline constexpr std::uint8_t kClearPixel = GraphDevice::kSeeThrough;

// One entry per pixel of the map, kMapPixelsWide x kMapPixelsHigh, row by row.
using MapLayer = std::vector<std::uint8_t>;
// Makes `layer` a whole layer of clear pixels (keeping its room, for a view
// drawn again at every pass).
void ClearMapLayer(MapLayer& layer);

// Each cell holding an object gets its object's mark: a shape in the
// object's colour in the middle 3 x 3 pixels of a black 5 x 5 square, one
// pixel in from the cell's edge. The cell `bare` gets the shape alone, so that
// the cursor's white frame there stays whole.
void DrawObjectMarks(const WorldImage& world, MapLayer& layer, std::optional<std::pair<int, int>> bare = std::nullopt);

// A line on the right and bottom edges of each cell whose neighbour there
// lies in another domain: the last pixel column or row of the cell's box.
// The cell `skipped` gets none, so that the cursor there stays whole.
void DrawDomainBorders(const WorldImage& world, MapLayer& layer,
                       std::optional<std::pair<int, int>> skipped = std::nullopt);

// Puts the layer's pixels over a picture of the map (same size), where it has any.
void LayOver(const MapLayer& layer, std::span<std::uint8_t> map);

}  // namespace tharn
