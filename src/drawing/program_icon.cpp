/*
 * Builds the icon as colour numbers by looking up four tiles' art letters directly, without a
 * graphics device.
 */
#include "drawing/program_icon.h"

#include "drawing/tile_set.h"

namespace tharn {

namespace {

constexpr int kTileSize = 7;
constexpr std::uint8_t kFrameColour = 6;  // brown
// TerrainCode of the tiles, left to right, top to bottom.
constexpr int kTiles[2][2] = {{0, 1}, {2, 9}};

}  // namespace

std::vector<std::uint8_t> DrawProgramIcon() {
  // The tiles cover only pixels 1 to 14 of 0 to 15 each way, so this fill survives as the frame.
  std::vector<std::uint8_t> icon(kProgramIconSize * kProgramIconSize, kFrameColour);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      // Fresh for each tile, since Lookup carries its last colour over to unknown letters.
      ColourLetters colours;
      const auto& art = TileArt[kTiles[row][column]];
      for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x)
          icon[(1 + row * kTileSize + y) * kProgramIconSize + 1 + column * kTileSize + x] = colours.Lookup(art[y][x]);
    }
  return icon;
}

}  // namespace tharn
