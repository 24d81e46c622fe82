// The in-memory copy of the game's world: the map, the area of every cell, the
// kept copy of block 1 with its position records, and the buffers through
// which both blocks pass on their way to and from a game file.
#pragma once

#include <cstdint>

#include "world/cell_bytes.h"
#include "world/one_based.h"

namespace tharn {

// Sizes and offsets of the world data. Block-1 offsets are counted from 0;
// the byte at block-1 offset k lies at index k + 1 of TransferBlock/RecordBlock.
inline constexpr int kMapColumns = 64;
inline constexpr int kMapRows = 61;
inline constexpr int kMapCells = kMapColumns * kMapRows;       // 3904
inline constexpr int kAreaRowsCarried = 62;                   // one more than shown
inline constexpr int kAreaBytes = kMapColumns * kAreaRowsCarried;  // 3968
inline constexpr int kBlockOneBytes = 6098;
inline constexpr int kStrongholdTableOffset = 210;
inline constexpr int kOccupantTableOffset = 1170;
inline constexpr int kMapRegionOffset = 2194;

// The cell index of (x, y): (y - 1) * 64 + x.
constexpr int CellIndex(int x, int y) { return (y - 1) * kMapColumns + x; }

struct WorldImage {
  OneBased<std::uint8_t, 4200> MapGrid;
  OneBased<std::uint8_t, 4200> AreaLayer;
  OneBased<std::uint8_t, 6300> TransferBlock;
  OneBased<std::uint8_t, 6300> RecordBlock;
  bool DataLoaded = false;

  void InitWorldImage();
  // TransferBlock[1..6098] (block 1 as read) into RecordBlock and MapGrid.
  void SplitBlockOne();
  // Block 1 into TransferBlock[1..6098]: records from RecordBlock, map from MapGrid.
  void AssembleBlockOne();
};

}  // namespace tharn
