// The map of a world for Tiled: three tile layers (terrain, objects, domains)
// with their tilesets embedded, the keeps and citadels as objects with the
// records that name them, the findings of the map's check as points, and the
// world's two blocks whole in the map's properties, so that the map alone is
// the whole world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/formats/tiled/tiled_map.h"
#include "world/formats/world_file_kind.h"
#include "world/world_image.h"

namespace tharn {

// A finding of the map's check as the map shows it, in the words of the
// caller: its cell (1..64, 1..61), whether it is a problem or a note, its
// kind's name ("no-record") and what it is.
struct MapFinding {
  int x, y;
  bool problem;
  std::string kind;
  std::string description;
};

// The map's file. `kind` is the id of the kind of file the world came from
// ("sna"); the tilesets' images are the files kTilesets names, beside it. The
// layers' cells are written in `layerData`, one of kLayerDataFormats
// (tiled_format.h). `findings` become the locked object layer kProblemLayer,
// which a map read back leaves alone.
std::vector<std::uint8_t> WriteTiledMap(const WorldImage& world, const std::string& kind, MapFormat format,
                                        const std::string& layerData = "csv",
                                        const std::vector<MapFinding>& findings = {});

// The cells of tile layer `layer` (0 terrain, 1 objects, 2 domains; the
// layers of kTilesets) as gids of its tileset at `firstgid`, row by row.
std::vector<std::uint32_t> WorldLayerGids(const WorldImage& world, int layer, std::uint32_t firstgid);

}  // namespace tharn
