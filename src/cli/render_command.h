// The map of a world as the editor screen draws it, for `tharnwold render`.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/map_views.h"
#include "platform/files/file_service.h"
#include "world/world_image.h"

namespace tharn {

struct MapPicture {
  std::optional<int> domain;  // outlined as the editor's domain view outlines it
  bool borders = false;       // lines between domains
  bool objects = false;       // a mark on each cell that holds an object
};

// The map's colour numbers, row by row from the top, drawn by the editor's
// own screen start-up and map drawing on a headless device. The file service
// is the program's; drawing the map opens no file.
std::vector<std::uint8_t> RenderMap(FileService& files, const WorldImage& world, const MapPicture& picture);

}  // namespace tharn
