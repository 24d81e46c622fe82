// The pictures of the three tilesets (world/formats/tiled/tilesets.h): the
// terrain tiles are the editor's own tile art, each object has a mark and
// each area a swatch of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tharn {

// The picture of kTilesets[layer] as colour numbers, row by row.
std::vector<std::uint8_t> DrawTilesetImage(std::size_t layer);

}  // namespace tharn
