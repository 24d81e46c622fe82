// The cells no edit key touches, and the keys that set a cell's terrain or
// its object: what the editor may do to a cell, which the editor's keys, the
// Tiled import and the map's check all go by.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tharn {

struct CellPosition {
  std::int16_t x;
  std::int16_t y;
};

// The same ten cells in every world: the edit keys and the stronghold
// pick-up leave them alone.
extern const std::array<CellPosition, 10> ProtectedCells;

// A terrain key writes the whole cell byte: its TerrainCode, no object.
struct TerrainKey {
  char key;
  std::uint8_t terrainCode;
};
// An object key replaces the ObjectCode and keeps the terrain.
struct ObjectKey {
  char key;
  std::uint8_t objectCode;
};

extern const std::array<TerrainKey, 13> TerrainKeys;
extern const std::array<ObjectKey, 14> ObjectKeys;

// The key that makes a TerrainCode, or puts an ObjectCode on a cell; none
// for those no key makes (a cell holding such an object loses it for good to
// a terrain key).
std::optional<char> TerrainKeyFor(std::uint8_t terrainCode);
std::optional<char> ObjectKeyFor(std::uint8_t objectCode);
// Whether (x, y) is one of the ProtectedCells.
bool IsProtectedCell(int x, int y);

}  // namespace tharn
