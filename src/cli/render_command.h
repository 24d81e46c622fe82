// The map of a world as the editor screen draws it, for `tharnwold render`.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/files/file_service.h"
#include "world/world_image.h"

namespace tharn {

// The map's part of the screen: 64 x 61 cells of 7 x 7 pixels.
inline constexpr int kMapPixelsWide = 7 * kMapColumns;  // 448
inline constexpr int kMapPixelsHigh = 7 * kMapRows;     // 427
// The colour of the lines between domains: light red, which no tile uses.
inline constexpr std::uint8_t kBorderColour = 12;

struct MapPicture {
  std::optional<int> domain;  // outlined as the editor's domain view outlines it
  bool borders = false;       // lines between domains
};

// The map's colour numbers, row by row from the top, drawn by the editor's
// own screen start-up and map drawing on a headless device. The file service
// is the program's; drawing the map opens no file.
std::vector<std::uint8_t> RenderMap(FileService& files, const WorldImage& world, const MapPicture& picture);

}  // namespace tharn
