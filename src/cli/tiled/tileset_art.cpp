#include "cli/tiled/tileset_art.h"

#include "drawing/tile_set.h"
#include "world/formats/tiled/tilesets.h"

namespace tharn {

namespace {

// The map's tiles, as the editor renders them from their colour letters.
void DrawTerrainTile(int code, std::uint8_t* pixels, int stride) {
  ColourLetters colours;
  const auto& art = TileArt[static_cast<std::size_t>(code)];
  for (int r = 0; r < kTileSize; ++r)
    for (int c = 0; c < kTileSize; ++c) pixels[r * stride + c] = colours.Lookup(art[r][c]);
}

// An object is a white-framed square of its own colour in the middle of the
// cell, on a clear ground; object 0, none, is clear all over.
// clang-format off
constexpr std::uint8_t kObjectColours[16] = {
  0,   // None
  6,   // Wolves: brown
  4,   // Dragons: red
  11,  // Ice trolls: light cyan
  8,   // Skulkrin: dark grey
  14,  // Wild horses: yellow
  2,   // Shelter: green
  9,   // Guidance: light blue
  5,   // Shadows of death: magenta
  1,   // Waters of life: blue
  7,   // Hand of dark: light grey
  13,  // Cup of dreams: light magenta
  3,   // Wolf slayer: cyan
  12,  // Dragon slayer: light red
  10,  // Ice crown: light green
  15,  // Moon ring: white
};
// clang-format on
void DrawObjectMark(int code, std::uint8_t* pixels, int stride) {
  for (int r = 0; r < kTileSize; ++r)
    for (int c = 0; c < kTileSize; ++c) {
      const bool frame = r >= 1 && r <= 5 && c >= 1 && c <= 5;
      const bool inside = r >= 2 && r <= 4 && c >= 2 && c <= 4;
      pixels[r * stride + c] = code == 0 || !frame ? 0 : inside ? kObjectColours[code] : 15;
    }
}

// 64 swatches from 16 colours and 4 patterns: area a has colour a % 16 and
// pattern a / 16: solid, a checkerboard, stripes, a frame, the pattern's
// other pixels black (white for the black areas). The layer is shown half
// transparent over the terrain.
void DrawAreaSwatch(int code, std::uint8_t* pixels, int stride) {
  const std::uint8_t colour = static_cast<std::uint8_t>(code % 16);
  const std::uint8_t other = colour == 0 ? 15 : 0;
  for (int r = 0; r < kTileSize; ++r)
    for (int c = 0; c < kTileSize; ++c) {
      bool on = true;
      switch (code / 16) {
        case 1: on = (r + c) % 2 == 0; break;
        case 2: on = r % 2 == 0; break;
        case 3: on = r == 0 || c == 0 || r == kTileSize - 1 || c == kTileSize - 1 || (r == 3 && c == 3); break;
        default: break;
      }
      pixels[r * stride + c] = on ? colour : other;
    }
}

// 7 x 7 colour numbers, at `pixels` in rows `stride` apart.
using TileDrawing = void (*)(int code, std::uint8_t* pixels, int stride);
constexpr TileDrawing kTileDrawings[3] = {DrawTerrainTile, DrawObjectMark, DrawAreaSwatch};

}  // namespace

std::vector<std::uint8_t> DrawTilesetImage(std::size_t layer) {
  const Tileset& tileset = kTilesets[layer];
  const int width = ImageWidth(tileset);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * ImageHeight(tileset)), 0);
  for (int code = 0; code < tileset.tiles; ++code) {
    const int x = code % tileset.columns * kTileSize, y = code / tileset.columns * kTileSize;
    kTileDrawings[layer](code, pixels.data() + y * width + x, width);
  }
  return pixels;
}

}  // namespace tharn
