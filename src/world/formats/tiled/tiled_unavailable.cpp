// A build without the JSON, XML and zlib libraries: maps are refused, read
// or written (a map to write is refused before it is made).
#include "world/formats/tiled/map_update.h"
#include "world/formats/tiled/map_world.h"
#include "world/formats/tiled/map_writer.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {

bool TiledMapsAvailable() { return false; }
bool ZstdLayersAvailable() { return false; }

Reason ReadMapWorld(const std::vector<std::uint8_t>&, MapFormat, FileService&, const std::string&, MapWorld&) {
  return Reason::Of(Fault::NoTiledLibraries);
}

std::vector<std::uint8_t> WriteTiledMap(const WorldImage&, const std::string&, MapFormat, const std::string&,
                                        const std::vector<MapFinding>&) {
  return {};
}

Reason UpdateTiledMap(const std::vector<std::uint8_t>&, MapFormat, FileService&, const std::string&, const WorldImage&,
                      std::vector<std::uint8_t>&) {
  return Reason::Of(Fault::NoTiledLibraries);
}

}  // namespace tharn
