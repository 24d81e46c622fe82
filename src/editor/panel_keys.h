// The edit keys that the lines beside the map stand for: a click on a line of
// the terrain legend or of the key panel chooses its key for painting.
#pragma once

#include <cstdint>
#include <optional>

namespace tharn {

// The terrain key of the legend's row at screen pixel (x, y); none for the
// rows of a Citadel, a Keep or an Army, which no key makes, or off the rows.
std::optional<std::uint8_t> TerrainLegendKeyAt(int x, int y);
// The terrain or object key of the key panel's line at (x, y).
std::optional<std::uint8_t> KeyPanelKeyAt(int x, int y);

}  // namespace tharn
