// Reading a map as Tiled writes it: JSON (.tmj) or XML (.tmx), the layers'
// cells as CSV or base64, raw or compressed with zlib or gzip, the tilesets
// embedded or in files of their own (.tsj, .tsx) beside the map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "world/formats/reason.h"
#include "world/formats/tiled/tiled_map.h"
#include "world/formats/world_file_kind.h"

namespace tharn {

// `bytes` are the map file at `mapPath`; external tilesets are read through
// `files`, relative to the map's folder. A reason (a Map..., Tileset... or
// Layer... fault) when it is no map Tiled could have written. A map of
// another size than a world's is read no further than its own attributes,
// and a layer of another size than its map's is refused unread, so that no
// size a map claims is allocated.
Reason ReadTiledMap(const std::vector<std::uint8_t>& bytes, MapFormat format, FileService& files,
                    const std::string& mapPath, TiledMap& map);

}  // namespace tharn
