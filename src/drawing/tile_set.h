// The 16 terrain tiles: their art as colour letters, the images rendered from
// it at start-up, and the blit of one of them into a cell's box.
#pragma once

#include <array>
#include <cstdint>

#include "drawing/screen_basics.h"
#include "machine/machine.h"

namespace tharn {

inline constexpr int kTileCount = 16;

// Seven rows of seven colour letters per tile, index TerrainCode + 1 - 1.
extern const std::array<std::array<const char*, 7>, kTileCount> TileArt;

// The colour number of an art letter "a".."k".
class ColourLetters {
 public:
  // Looks a letter up; a character outside a..k keeps the last colour found.
  std::uint8_t Lookup(char letter);

 private:
  std::uint8_t last_ = 0;
};

class TileSet {
 public:
  TileSet(Machine& machine, ScreenBasics& screen) : machine_(machine), screen_(screen) {}

  // Draws tile t (1..16) from its art so that pixel (c, r) of the art lands
  // on (7(x - 1) + c, 7(y - 1) + r).
  void DrawTileAt(std::uint8_t t, std::int16_t x, std::int16_t y);
  void RenderTileImages();
  // The single-cell blit: the tile of terrain index t into the box of (x, y).
  void PutTile(int x, int y, std::uint8_t t);

  // TileImages[t] for t = 1..16.
  const ImageBuffer& TileImage(int t) const { return TileImages[t - 1]; }

 private:
  Machine& machine_;
  ScreenBasics& screen_;
  ColourLetters colours_;
  std::array<ImageBuffer, kTileCount> TileImages;
};

}  // namespace tharn
