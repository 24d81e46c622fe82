/*
 * Finds, reads and rewrites the two bytes by which a record names a cell in the kept block 1. Both
 * searches take their length from PositionsSearched, so they agree on a cell's first match, whose
 * offset PointPositionAt takes. Adding 1 turns a block offset into a RecordBlock index.
 */
#include "world/position_records.h"

#include <algorithm>

namespace tharn {

namespace {
constexpr int kLastBlockOneOffset = kBlockOneBytes - 1;  // 6097
}  // namespace

RecordPosition PositionOf(const WorldImage& world, const RecordTable& table, int record) {
  const int offset = RecordOffset(table, record);
  return {world.RecordBlock[offset + 1], world.RecordBlock[offset + 2]};
}

int PositionsSearched(int first, int stride) {
  // Position k fits while first + k * stride + 1 <= 6097.
  if (first + 1 > kLastBlockOneOffset) return 0;
  // From 1170 in steps of 32 this gives (6096 - 1170) / 32 + 1 = 154 positions; from 210 in steps
  // of 4 it gives 1472, cut to 451.
  return std::min((kLastBlockOneOffset - 1 - first) / stride + 1, kMostPositionsSearched);
}

std::optional<int> FindPositionEntry(const WorldImage& world, int first, int stride, int x, int y) {
  for (int k = 0, n = PositionsSearched(first, stride); k < n; ++k) {
    const int p = first + k * stride;
    if (world.RecordBlock[p + 1] == x - 1 && world.RecordBlock[p + 2] == y) return p;
  }
  return std::nullopt;
}

FirstEntries FirstPositionEntries(const WorldImage& world, const RecordTable& table) {
  FirstEntries first;
  first.fill(-1);
  for (int k = 0, n = PositionsSearched(table); k < n; ++k) {
    const int p = table.first + k * table.stride;
    const RecordPosition position{world.RecordBlock[p + 1], world.RecordBlock[p + 2]};
    // Other bytes could give an index outside the map.
    if (!position.NamesCell()) continue;
    std::int16_t& entry = first[static_cast<std::size_t>(CellIndex(position.column + 1, position.row) - 1)];
    if (entry < 0) entry = static_cast<std::int16_t>(p);
  }
  return first;
}

void PointPositionAt(WorldImage& world, int entry, int x, int y) {
  world.RecordBlock[entry + 1] = static_cast<std::uint8_t>(x - 1);
  world.RecordBlock[entry + 2] = static_cast<std::uint8_t>(y);
}

}  // namespace tharn
