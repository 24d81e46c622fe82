// The names the editor and the command line show for a cell's terrain,
// object and area.
#pragma once

#include <array>

namespace tharn {

// Entry t - 1 holds the name of terrain index t (TerrainCode + 1).
extern const std::array<const char*, 16> TerrainNames;
// Entry o - 1 holds the name of object index o (ObjectCode + 1).
extern const std::array<const char*, 16> ObjectNames;
// Entry a holds the name of AreaId a; names may repeat.
extern const std::array<const char*, 64> AreaNames;

}  // namespace tharn
