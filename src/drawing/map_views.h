// What the map can show over its tiles, beside the original picture: a mark
// on every cell that holds an object, telling the objects apart, or the lines
// between domains (the problems view's marks are in finding_marks.h). Both
// are drawn into a layer of the map's own pixels, which the editor shows over
// its screen and `tharnwold render` over its picture; neither changes a pixel
// of the map underneath, nor a byte of the world.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "drawing/map_drawing.h"
#include "world/world_image.h"

namespace tharn {

// The lines between domains are two pixels wide: light cyan, which no tile
// uses and which stands out from red mountains, green forest and black alike,
// on the edge of the one cell, and black beside it on the edge of the other,
// which stands out from yellow plains and white frozen wastes.
inline constexpr std::uint8_t kBorderColour = 11;
inline constexpr std::uint8_t kBorderShade = 0;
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
// The mark of ObjectCode `objectCode` (1..15) on the cell box whose top left
// is (left, top) of a layer `width` pixels wide; `bare`: the shape alone.
void DrawObjectMark(std::span<std::uint8_t> layer, int width, int left, int top, int objectCode, bool bare = false);

// A line between each cell and its right or lower neighbour when they lie in
// different domains: the last pixel column or row of the cell's box in the
// border colour, the first of the neighbour's in the shade. The cell
// `skipped` gets no pixel of any line, so that the cursor there stays whole.
void DrawDomainBorders(const WorldImage& world, MapLayer& layer,
                       std::optional<std::pair<int, int>> skipped = std::nullopt);

// Puts the layer's pixels over a picture of the map (same size), where it has any.
void LayOver(const MapLayer& layer, std::span<std::uint8_t> map);

}  // namespace tharn
