// The map of a world for Tiled: three tile layers (terrain, objects, domains)
// with their tilesets embedded, the keeps and citadels as objects with the
// records that name them, and the world's two blocks whole in the map's
// properties, so that the map alone is the whole world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/tiled/tiled_map.h"
#include "world/world_image.h"

namespace tharn {

// How the tile layers' cells are written: "csv", "base64", "zlib", "gzip".
inline constexpr const char* kLayerDataFormats[] = {"csv", "base64", "zlib", "gzip"};
bool IsLayerDataFormat(const std::string& name);

// The map's file. `kind` is the id of the kind of file the world came from
// ("sna"); the tilesets' images are the files kTilesetArts names, beside it.
std::vector<std::uint8_t> WriteTiledMap(const WorldImage& world, const std::string& kind, MapFormat format,
                                        const std::string& layerData = "csv");

}  // namespace tharn
