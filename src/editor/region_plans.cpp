/*
 * Pairs each cell a region key touches with the byte it should end up holding. A paste takes those
 * bytes from the turned clipboard, a fill from the key tables and, for an object key, from the
 * cell's present terrain.
 */
#include "editor/region_plans.h"

namespace tharn {

namespace {

// Indices count from 1, so one is taken off before dividing: index kMapColumns gives x =
// kMapColumns, y = 1, not x 0 of row 2.
CellPosition PositionOf(int index) {
  return {static_cast<std::int16_t>((index - 1) % kMapColumns + 1), static_cast<std::int16_t>((index - 1) / kMapColumns + 1)};
}

}  // namespace

std::vector<int> CellsOf(const CellBlock& block) {
  std::vector<int> cells;
  cells.reserve(static_cast<std::size_t>(block.width * block.height));
  for (int y = block.top; y <= block.Bottom(); ++y)
    for (int x = block.left; x <= block.Right(); ++x) cells.push_back(CellIndex(x, y));
  return cells;
}

CellPlan PastePlan(const RegionClipboard& clipboard, int x, int y) {
  CellPlan plan;
  if (clipboard.Empty()) return plan;
  const CellBlock block = PasteBlock(clipboard, x, y);
  plan.cells.reserve(static_cast<std::size_t>(block.width * block.height));
  for (int row = 0; row < block.height; ++row)
    for (int column = 0; column < block.width; ++column)
      plan.cells.push_back({{static_cast<std::int16_t>(x + column), static_cast<std::int16_t>(y + row)},
                            clipboard.At(column, row), std::nullopt});
  return plan;
}

CellPlan FillPlan(const WorldImage& world, const std::vector<int>& cells, char key) {
  CellPlan plan;
  std::optional<std::uint8_t> terrain, object;
  for (const TerrainKey& t : TerrainKeys)
    if (t.key == key) terrain = t.terrainCode;
  for (const ObjectKey& o : ObjectKeys)
    if (o.key == key) object = o.objectCode;
  // A key in neither table gives an empty plan.
  if (!terrain && !object) return plan;
  plan.cells.reserve(cells.size());
  for (int index : cells) {
    const std::uint8_t cell = world.MapGrid[index];
    // The low four bits are kept as terrain and the object goes above them: cell 47 with object
    // code 3 becomes 15 + 48 = 63.
    const std::uint8_t wanted = terrain ? *terrain : static_cast<std::uint8_t>(cell % 16 + 16 * *object);
    plan.cells.push_back({PositionOf(index), wanted, std::nullopt});
  }
  return plan;
}

}  // namespace tharn
