// A Tiled map of one format (THARN_FUZZ_EXTENSION: ".tmj" or ".tmx"), read as
// convert reads one, up to the cells it asks for: the map reader with its
// layer encodings and its tilesets, and the world the map carries. The
// editor's passes that then make the changes are the keys' own, fuzzed apart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/tiled/map_reader.h"
#include "cli/tiled/map_world.h"
#include "support/memory_file_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = std::string("in") + THARN_FUZZ_EXTENSION;
  tharn::testing::MemoryFileService files;
  tharn::MapFormat format = tharn::MapFormat::Json;
  tharn::MapFormatOfName(name, format);
  tharn::TiledMap map;
  tharn::MapWorld world;
  std::string reason;
  if (tharn::ReadTiledMap(std::vector<std::uint8_t>(data, data + size), format, files, name, map, reason))
    tharn::TakeMapWorld(map, world, reason);
  return 0;
}
