// What a map read from Tiled holds for a world: the world its properties
// carry, and the cells its three layers ask for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/tiled/tiled_map.h"
#include "world/formats/world_file_kinds.h"
#include "world/world_image.h"

namespace tharn {

struct MapWorld {
  WorldImage carried;                // both blocks, as a load of them leaves the image
  const WorldFileKind* kind = nullptr;  // the kind of file it came from
  std::vector<std::uint8_t> cells;   // the cell byte asked for, by cell index - 1
  std::vector<std::uint8_t> areas;   // the AreaId asked for, by cell index - 1
};

// False with a reason when the map is not one of a world: another size or
// orientation, a layer or tileset missing, no world in its properties, a gid
// of no tile of its layer's tileset, a flipped tile. A cell is named as the
// status panel shows it.
bool TakeMapWorld(const TiledMap& map, MapWorld& world, std::string& reason);

// Cell (x, y) of `world` as the editor's status panel shows it:
// "X = 21, Y = 36 (Plains, Glorim, None)": the terrain, the area, the object.
std::string PanelCell(const WorldImage& world, int x, int y);

}  // namespace tharn
