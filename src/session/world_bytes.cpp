/*
 * Moves the world's saved bytes between its separate arrays and one flat run: records, map, then
 * areas. Take and Matches work on the same three pieces, so a change to one needs the other.
 * PutInto goes by way of the transfer block, as a load does.
 */
#include "session/world_bytes.h"

#include <algorithm>
#include <cstring>

namespace tharn {

void WorldBytes::Take(const WorldImage& world) {
  // Stops where the map region begins; the map comes from MapGrid, not from the records' copy of
  // it.
  std::memcpy(bytes.data() + kWorldRecordsAt, world.RecordBlock.Data(), kMapRegionOffset);
  std::memcpy(bytes.data() + kWorldMapAt, world.MapGrid.Data(), kMapCells);
  std::memcpy(bytes.data() + kWorldAreasAt, world.AreaLayer.Data(), kAreaBytes);
}

// Through block 1 as a load reads it, so the records' copy of the map region
// is what a load would leave there too.
void WorldBytes::PutInto(WorldImage& world) const {
  std::copy_n(bytes.begin(), kBlockOneBytes, world.TransferBlock.Data());
  world.SplitBlockOne();
  std::copy_n(bytes.begin() + kWorldAreasAt, kAreaBytes, world.AreaLayer.Data());
  world.DataLoaded = true;
}

bool WorldBytes::Matches(const WorldImage& world) const {
  return std::memcmp(bytes.data() + kWorldRecordsAt, world.RecordBlock.Data(), kMapRegionOffset) == 0 &&
         std::memcmp(bytes.data() + kWorldMapAt, world.MapGrid.Data(), kMapCells) == 0 &&
         std::memcmp(bytes.data() + kWorldAreasAt, world.AreaLayer.Data(), kAreaBytes) == 0;
}

// Tests the highest part first. The world's arrays count from 1, so kWorldMapAt itself is
// MapGrid[1].
std::uint8_t& WorldBytes::ByteOf(WorldImage& world, std::size_t at) {
  if (at >= kWorldAreasAt) return world.AreaLayer[at - kWorldAreasAt + 1];
  if (at >= kWorldMapAt) return world.MapGrid[at - kWorldMapAt + 1];
  return world.RecordBlock[at - kWorldRecordsAt + 1];
}

// Undoes MapByteAt: cell 5 lies at kWorldMapAt + 4, which gives 5 again.
int WorldBytes::CellAt(std::size_t at) {
  if (at >= kWorldMapAt && at < kWorldAreasAt) return static_cast<int>(at - kWorldMapAt + 1);
  if (at >= kWorldAreasAt && at < kWorldAreasAt + kMapCells) return static_cast<int>(at - kWorldAreasAt + 1);
  return 0;
}

}  // namespace tharn
