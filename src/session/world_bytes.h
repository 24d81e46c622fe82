// A copy of the world's bytes that a save writes: the position records of
// block 1, the map and the areas, laid end to end as block 1 and then the
// areas lie in a game file. The undo history, the title's measure of unsaved
// edits and the recovery copy all hold their copies of the world as this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/world_image.h"

namespace tharn {

inline constexpr std::size_t kWorldRecordsAt = 0;
inline constexpr std::size_t kWorldMapAt = kWorldRecordsAt + kMapRegionOffset;
inline constexpr std::size_t kWorldAreasAt = kWorldMapAt + kMapCells;
inline constexpr std::size_t kWorldBytes = kWorldAreasAt + kAreaBytes;
static_assert(kWorldAreasAt == kBlockOneBytes, "block 1 is its records and then the map");

struct WorldBytes {
  std::array<std::uint8_t, kWorldBytes> bytes{};

  // The world's bytes as they stand.
  void Take(const WorldImage& world);
  // The bytes into the world, as the load of a file holding them leaves it.
  void PutInto(WorldImage& world) const;
  // Whether the world holds these bytes; compares in place.
  bool Matches(const WorldImage& world) const;

  // The world's byte at place `at` of the copy.
  static std::uint8_t& ByteOf(WorldImage& world, std::size_t at);
  // The cell (1 to kMapCells) whose map or area byte lies at `at`; 0 for a
  // byte of the records or of the area row that no cell shows.
  static int CellAt(std::size_t at);
  // The place of the map byte of `cellIndex`.
  static constexpr std::size_t MapByteAt(int cellIndex) { return kWorldMapAt + static_cast<std::size_t>(cellIndex) - 1; }

  std::uint8_t* Data() { return bytes.data(); }
  const std::uint8_t* Data() const { return bytes.data(); }
  static constexpr std::size_t Size() { return kWorldBytes; }

  bool operator==(const WorldBytes&) const = default;
};

}  // namespace tharn
