// The position records of block 1: the stronghold table and the occupant
// table name cells by two bytes each, and moving a keep or citadel points
// them at its new cell. The editor's search and the command line's reports
// read the same tables here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "world/world_image.h"

namespace tharn {

// Record n of a table lies at block-1 offset first + n * stride, its byte 0
// the column x - 1 of the cell it names, its byte 1 the row y.
struct RecordTable {
  const char* name;
  int first;
  int stride;
  int count;  // the records that fit before the next region
};
inline constexpr RecordTable kStrongholdRecords = {
    "stronghold", kStrongholdTableOffset, 4, (kOccupantTableOffset - kStrongholdTableOffset) / 4};
inline constexpr RecordTable kOccupantRecords = {
    "occupant", kOccupantTableOffset, 32, (kMapRegionOffset - kOccupantTableOffset) / 32};
inline constexpr RecordTable kRecordTables[] = {kStrongholdRecords, kOccupantRecords};

inline int RecordOffset(const RecordTable& table, int record) { return table.first + record * table.stride; }

// The two position bytes of a record, from the world's kept block 1.
struct RecordPosition {
  std::uint8_t column;  // x - 1: the X the status panel shows
  std::uint8_t row;     // y

  // The cell it names, if the bytes name one.
  bool NamesCell() const { return column < kMapColumns && row >= 1 && row <= kMapRows; }
  int PanelY() const { return row - 1; }
  bool operator==(const RecordPosition&) const = default;
};
RecordPosition PositionOf(const WorldImage& world, const RecordTable& table, int record);

// The search for the records of a stronghold examines a fixed run of
// positions whatever the tables hold: the stronghold run goes on into the
// occupant table, the occupant run into the map region, where a match is
// written to the kept block only.
inline constexpr int kMostPositionsSearched = 451;
// How many positions the run from `first` in steps of `stride` examines:
// 451, or fewer where the next one's byte 1 would lie past block 1. Position
// k of the run lies at block-1 offset first + k * stride.
int PositionsSearched(int first, int stride);
inline int PositionsSearched(const RecordTable& table) { return PositionsSearched(table.first, table.stride); }

// The block-1 offset of the first position of the run (first, first +
// stride, ...) whose two bytes name cell (x, y), if any.
std::optional<int> FindPositionEntry(const WorldImage& world, int first, int stride, int x, int y);
// The same over the run that starts at `table`.
inline std::optional<int> FindPositionEntry(const WorldImage& world, const RecordTable& table, int x, int y) {
  return FindPositionEntry(world, table.first, table.stride, x, y);
}
// For every cell (by cell index - 1), what FindPositionEntry over the run
// from `table` gives for it: the offset of its first match, or -1. One pass
// over the run for the whole map.
using FirstEntries = std::array<std::int16_t, kMapCells>;
FirstEntries FirstPositionEntries(const WorldImage& world, const RecordTable& table);
// Points the position at block-1 offset `entry` at cell (x, y).
void PointPositionAt(WorldImage& world, int entry, int x, int y);

}  // namespace tharn
