// A Tiled map of one format (THARN_FUZZ_EXTENSION: ".tmj" or ".tmx"), read as
// convert reads one, up to the cells it asks for: the map reader with its
// layer encodings and its tilesets, and the world the map carries. The
// editor's passes that then make the changes are the keys' own, fuzzed apart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/memory_file_service.h"
#include "world/formats/tiled/map_world.h"
#include "world/formats/world_file_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = std::string("in") + THARN_FUZZ_EXTENSION;
  tharn::testing::MemoryFileService files;
  tharn::MapWorld world;
  tharn::ReadMapWorld(std::vector<std::uint8_t>(data, data + size), tharn::KindOfName(name)->map, files, name, world);
  return 0;
}
