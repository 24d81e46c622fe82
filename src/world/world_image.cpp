/*
 * Moves block 1 between the transfer buffer and its two holders, the kept records and the map,
 * whose regions overlap from index 2195 on.
 */
#include "world/world_image.h"

namespace tharn {

// AreaLayer and DataLoaded keep their start-of-program values.
void WorldImage::InitWorldImage() {
  MapGrid.Fill(1);
  TransferBlock.Fill(1);
  RecordBlock.Fill(1);
}

void WorldImage::SplitBlockOne() {
  for (int i = 1; i <= kBlockOneBytes; ++i) {
    RecordBlock[i] = TransferBlock[i];
    // Index 2195 becomes map cell 1, and 6098 becomes cell 3904.
    if (i > kMapRegionOffset) MapGrid[i - kMapRegionOffset] = TransferBlock[i];
  }
}

void WorldImage::AssembleBlockOne() {
  for (int i = 1; i <= kBlockOneBytes; ++i) {
    TransferBlock[i] = RecordBlock[i];
    // The map overrides RecordBlock's copy, which lacks edits made since the split.
    if (i > kMapRegionOffset) TransferBlock[i] = MapGrid[i - kMapRegionOffset];
  }
}

}  // namespace tharn
