/*
 * Ties each tile layer to its picture, tile counts and code names, and derives the picture's pixel
 * size from them.
 */
#include "world/formats/tiled/tilesets.h"

#include <cstddef>

#include "world/cell_bytes.h"
#include "world/formats/tiled/tiled_map.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// No range check here: a negative code becomes a huge index.
const char* TerrainName(int code) { return TerrainNames[static_cast<std::size_t>(code)]; }
const char* ObjectName(int code) { return ObjectNames[static_cast<std::size_t>(code)]; }
const char* AreaName(int code) { return AreaNames[static_cast<std::size_t>(code)]; }

}  // namespace

const Tileset kTilesets[3] = {
    {kTerrainLayer, "tharnwold-terrain.png", 16, 16, false, TerrainName},
    {kObjectLayer, "tharnwold-objects.png", 16, 16, true, ObjectName},
    {kDomainLayer, "tharnwold-domains.png", kAreaIds, 16, false, AreaName},
};

int ImageWidth(const Tileset& tileset) { return tileset.columns * kTileSize; }
// Rounds up to whole rows: 64 tiles in 16 columns give 79 / 16 = 4 rows, 28 pixels.
int ImageHeight(const Tileset& tileset) { return (tileset.tiles + tileset.columns - 1) / tileset.columns * kTileSize; }

}  // namespace tharn
