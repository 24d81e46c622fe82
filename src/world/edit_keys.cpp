#include "world/edit_keys.h"

#include <algorithm>

namespace tharn {

// clang-format off
const std::array<CellPosition, 10> ProtectedCells = {{
  {13, 41}, {46, 60}, {30,  8}, {10, 18}, {27,  5},
  {22, 37}, {60, 35}, {34, 39}, {24, 22}, {58,  9},
}};

// No key makes a Citadel (1), a Keep (7) or an Army (14). SnowHall sits on
// "k" although the key panel calls it "l-snow hall".
const std::array<TerrainKey, 13> TerrainKeys = {{
  {'c',  5},  // Village
  {'d',  0},  // Mountains
  {'e',  2},  // Forest
  {'f',  3},  // Henge
  {'i',  4},  // Tower
  {'j',  6},  // Downs
  {'k',  8},  // SnowHall
  {'n',  9},  // Lake
  {'o', 10},  // Frozen wsts.
  {'r', 11},  // Ruin
  {'s', 12},  // Lith
  {'t', 13},  // Cavern
  {'u', 15},  // Plains
}};

// The Ice crown (14) and the Moon ring (15) have no key.
const std::array<ObjectKey, 14> ObjectKeys = {{
  {'0',  0},  // None
  {'1',  1},  // Wolves
  {'2',  2},  // Dragons
  {'3',  3},  // Ice trolls
  {'4',  4},  // Skulkrin
  {'5',  5},  // Wild horses
  {'6',  6},  // Shelter
  {'7',  7},  // Guidance
  {'8',  8},  // Shadows of death
  {'9',  9},  // Waters of life
  {'w', 10},  // Hand of dark
  {'x', 11},  // Cup of dreams
  {'y', 12},  // Wolf slayer
  {'z', 13},  // Dragon slayer
}};
// clang-format on

std::optional<char> TerrainKeyFor(std::uint8_t terrainCode) {
  for (const TerrainKey& key : TerrainKeys)
    if (key.terrainCode == terrainCode) return key.key;
  return std::nullopt;
}

std::optional<char> ObjectKeyFor(std::uint8_t objectCode) {
  for (const ObjectKey& key : ObjectKeys)
    if (key.objectCode == objectCode) return key.key;
  return std::nullopt;
}

bool IsProtectedCell(int x, int y) {
  return std::any_of(ProtectedCells.begin(), ProtectedCells.end(),
                     [x, y](const CellPosition& cell) { return cell.x == x && cell.y == y; });
}

}  // namespace tharn
