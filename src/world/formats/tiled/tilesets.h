// The three tilesets of a world's map: the terrain's sixteen tiles, a mark
// for each of the sixteen objects and a swatch for each of the 64 areas. They
// are the same for every world, so every map shares the same PNG files
// beside it (their pictures are drawn above, by the command line).
#pragma once

namespace tharn {

struct Tileset {
  const char* name;   // the layer's and the tileset's
  const char* image;  // the PNG beside the map
  int tiles;
  int columns;
  bool blackIsClear;  // black pixels are transparent, so the layers below show
  const char* (*tileName)(int code);
};

// Terrain, objects, domains: the tile layers from the bottom up.
extern const Tileset kTilesets[3];

inline constexpr int kTileSize = 7;

int ImageWidth(const Tileset& tileset);
int ImageHeight(const Tileset& tileset);

}  // namespace tharn
