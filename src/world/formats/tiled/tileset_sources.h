// The external tilesets of one map, each distinct file name looked up and
// read once however many tilesets name it, and each folder listed at most
// once (a name that differs from a file's only in case is found by listing
// its folder): a map that names one tileset tens of thousands of times is
// read in the time of one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "world/formats/reason.h"
#include "world/formats/tiled/tiled_map.h"

namespace tharn {

class TilesetSources {
 public:
  // What a tileset file's bytes give: its name and tile count, or false with
  // a reason.
  using Parse = std::function<bool(const std::vector<std::uint8_t>& bytes, TiledTileset& tileset, Reason& reason)>;

  // `mapPath` is the map's: a relative source lies beside it.
  TilesetSources(FileService& files, std::string mapPath);
  ~TilesetSources();

  // The name and tile count of the tileset file `source` (its firstgid is
  // left as it was), parsed by `parse` the first time it is named.
  bool Read(const std::string& source, const Parse& parse, TiledTileset& tileset, Reason& reason);

 private:
  struct Outcome {
    bool ok = false;
    std::string name;
    std::uint32_t tilecount = 0;
    Reason reason;
  };
  class ListedOnce;

  std::unique_ptr<ListedOnce> files_;
  std::string mapPath_;
  std::map<std::string, Outcome> read_;
};

}  // namespace tharn
