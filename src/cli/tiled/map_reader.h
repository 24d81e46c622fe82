// Reading a map as Tiled writes it: JSON (.tmj) or XML (.tmx), the layers'
// cells as CSV or base64, raw or compressed with zlib or gzip, the tilesets
// embedded or in files of their own (.tsj, .tsx) beside the map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/tiled/tiled_map.h"
#include "platform/files/file_service.h"

namespace tharn {

// The format of a map's name by its extension (any case), if it is a map's.
bool MapFormatOfName(const std::string& name, MapFormat& format);

// `bytes` are the map file at `mapPath`; external tilesets are read through
// `files`, relative to the map's folder. False with a reason, a sentence in
// the words of the other refusals, when it is no map Tiled could have written.
bool ReadTiledMap(const std::vector<std::uint8_t>& bytes, MapFormat format, FileService& files,
                  const std::string& mapPath, TiledMap& map, std::string& reason);

}  // namespace tharn
