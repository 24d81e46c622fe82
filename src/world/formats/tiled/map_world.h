// What a map read from Tiled holds for a world: the world its properties
// carry, and the cells its three layers ask for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "world/formats/reason.h"
#include "world/formats/tiled/tiled_map.h"
#include "world/formats/wanted_cells.h"
#include "world/formats/world_file_kind.h"
#include "world/world_image.h"

namespace tharn {

struct MapWorld {
  WorldImage carried;                   // both blocks, as a load of them leaves the image
  const WorldFileKind* kind = nullptr;  // the kind of file it came from
  WantedCells wanted;
};

// A reason when the map is not one of a world: another size or orientation,
// a layer or tileset missing, no world in its properties, a gid of no tile of
// its layer's tileset, a flipped tile (a Map... fault; a cell's names the
// cell and what it holds in the world carried).
Reason TakeMapWorld(const TiledMap& map, MapWorld& world);

// The map file `bytes` at `path`, in `format`, read (map_reader.h) and taken
// as a world's.
Reason ReadMapWorld(const std::vector<std::uint8_t>& bytes, MapFormat format, FileService& files,
                    const std::string& path, MapWorld& world);

}  // namespace tharn
