// A map that Tiled keeps, given the world again: the same map, with what it
// shows of the world (the three tile layers' cells, the keeps and citadels of
// the strongholds layer, the blocks in its properties) made anew from the
// world, and everything else of it as it was: other layers and their
// properties, the map's other properties, its tilesets where they are, and
// Tiled's own settings. The cells are written as the map's layers hold
// them, CSV or base64 with their compression, with the gids of its tilesets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "world/formats/reason.h"
#include "world/formats/world_file_kind.h"
#include "world/world_image.h"

namespace tharn {

// `map` is the map file at `mapPath`, in `format`, as read (its external
// tilesets are read beside it through `files`); `updated` receives it with
// `world` in it. A reason (as a load gives it) when it is no map of a world.
Reason UpdateTiledMap(const std::vector<std::uint8_t>& map, MapFormat format, FileService& files,
                      const std::string& mapPath, const WorldImage& world, std::vector<std::uint8_t>& updated);

}  // namespace tharn
