// The pictures and names of the three tilesets: the terrain tiles are the
// editor's own tile art, each object has a mark and each area a swatch of its
// own. They are the same for every world, so every map shares the same PNG
// files beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tharn {

struct TilesetArt {
  const char* name;          // the layer's and the tileset's
  const char* image;         // the PNG beside the map
  int tiles;
  int columns;
  bool blackIsClear;         // black pixels are transparent, so the layers below show
  const char* (*tileName)(int code);
  void (*drawTile)(int code, std::uint8_t* pixels, int stride);  // 7 x 7 colour numbers
};

// Terrain, objects, domains: the tile layers from the bottom up.
extern const TilesetArt kTilesetArts[3];

inline constexpr int kTileSize = 7;

int ImageWidth(const TilesetArt& art);
int ImageHeight(const TilesetArt& art);
// The tileset's picture as colour numbers, row by row.
std::vector<std::uint8_t> DrawTilesetImage(const TilesetArt& art);

}  // namespace tharn
