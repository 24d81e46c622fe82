// The searches of G over the position records: the run of each table, and
// the whole map's first matches in one pass, which the map's check reads,
// against the search of one cell, which G runs.
#include "world/position_records.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/editor_session.h"

namespace tharn {
namespace {

TEST(PositionRecords, EachRunStopsAtItsLastPosition) {
  EXPECT_EQ(PositionsSearched(kStrongholdRecords), 451);  // up to offset 2010
  EXPECT_EQ(PositionsSearched(kOccupantRecords), 154);    // up to offset 6066, its byte 1 at 6067
  EXPECT_EQ(PositionsSearched(6095, 1), 2);               // 6095 and 6096; byte 1 of 6097 lies past block 1
  EXPECT_EQ(PositionsSearched(6097, 4), 0);
}

// Block 1 before the map full of bytes that name cells, many of them twice:
// the one pass gives what the search of each cell gives, in both runs.
TEST(PositionRecords, TheMapsFirstMatchesAreWhatTheSearchOfEachCellFinds) {
  WorldImage world;
  testing::BuildPlainWorld(world);
  std::uint32_t seed = 12345;
  for (int offset = 0; offset < kMapRegionOffset; ++offset) {
    seed = seed * 1664525u + 1013904223u;
    world.RecordBlock[offset + 1] = static_cast<std::uint8_t>((seed >> 16) % 70);  // some name no cell
  }
  // The occupant run goes on into the map region: cells there name cells too.
  for (int i = 1; i <= kMapCells; i += 3) world.RecordBlock[kMapRegionOffset + i] = static_cast<std::uint8_t>(i % 62);
  int matched = 0;
  for (const RecordTable& table : kRecordTables) {
    const FirstEntries first = FirstPositionEntries(world, table);
    for (int y = 1; y <= kMapRows; ++y)
      for (int x = 1; x <= kMapColumns; ++x) {
        const std::optional<int> found = FindPositionEntry(world, table, x, y);
        ASSERT_EQ(first[static_cast<std::size_t>(CellIndex(x, y) - 1)], found ? *found : -1) << table.name << " " << x << "," << y;
        matched += found.has_value();
      }
  }
  EXPECT_GT(matched, 200);
}

}  // namespace
}  // namespace tharn
