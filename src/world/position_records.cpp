/*
 * Reads, finds and rewrites the two-byte cell positions kept in block 1. Offsets count from 0 but
 * RecordBlock from 1, so the bytes at offset p are elements p + 1 and p + 2.
 */
#include "world/position_records.h"

namespace tharn {

namespace {
constexpr int kLastBlockOneOffset = kBlockOneBytes - 1;  // 6097
}  // namespace

RecordPosition PositionOf(const WorldImage& world, const RecordTable& table, int record) {
  const int offset = RecordOffset(table, record);
  return {world.RecordBlock[offset + 1], world.RecordBlock[offset + 2]};
}

std::optional<int> FindPositionEntry(const WorldImage& world, int first, int stride, int x, int y) {
  for (int k = 0; k < kMostPositionsSearched; ++k) {
    const int p = first + k * stride;
    // The second byte lies at offset p + 1, so 6096 is the last p that fits.
    if (p + 1 > kLastBlockOneOffset) break;
    if (world.RecordBlock[p + 1] == x - 1 && world.RecordBlock[p + 2] == y) return p;
  }
  return std::nullopt;
}

void PointPositionAt(WorldImage& world, int entry, int x, int y) {
  world.RecordBlock[entry + 1] = static_cast<std::uint8_t>(x - 1);
  world.RecordBlock[entry + 2] = static_cast<std::uint8_t>(y);
}

}  // namespace tharn
