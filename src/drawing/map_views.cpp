#include "drawing/map_views.h"

#include "world/cell_bytes.h"

namespace tharn {

namespace {

// An object's mark: its shape in the middle 3 x 3 pixels of the mark ("#"
// in its colour, "." black), row by row from the top. Beasts fill the
// middle, places are a cross, things a ring; the colours tell the objects of
// a shape apart, and no two objects share one.
struct ObjectMark {
  const char* rows[3];
  std::uint8_t colour;
};

// clang-format off
constexpr ObjectMark kObjectMarks[] = {
  //  shape                colour          ObjectCode, object
  {{"###", "###", "###"},  7},  //  1 Wolves            light grey
  {{"###", "###", "###"},  4},  //  2 Dragons           red
  {{"###", "###", "###"}, 11},  //  3 Ice trolls        light cyan
  {{"###", "###", "###"},  2},  //  4 Skulkrin          green
  {{"###", "###", "###"},  6},  //  5 Wild horses       brown
  {{".#.", "###", ".#."}, 14},  //  6 Shelter           yellow
  {{".#.", "###", ".#."}, 15},  //  7 Guidance          white
  {{".#.", "###", ".#."},  8},  //  8 Shadows of death  dark grey
  {{".#.", "###", ".#."},  9},  //  9 Waters of life    light blue
  {{"###", "#.#", "###"},  5},  // 10 Hand of dark      magenta
  {{"###", "#.#", "###"}, 13},  // 11 Cup of dreams     light magenta
  {{"###", "#.#", "###"}, 10},  // 12 Wolf slayer       light green
  {{"###", "#.#", "###"}, 12},  // 13 Dragon slayer     light red
  {{"###", "#.#", "###"},  3},  // 14 Ice crown         cyan
  {{"###", "#.#", "###"},  1},  // 15 Moon ring         blue
};
// clang-format on

constexpr std::uint8_t kBlack = 0;

std::uint8_t& LayerPixel(MapLayer& layer, int x, int y) {
  return layer[static_cast<std::size_t>(y) * kMapPixelsWide + x];
}

}  // namespace

void ClearMapLayer(MapLayer& layer) { layer.assign(static_cast<std::size_t>(kMapPixelsWide) * kMapPixelsHigh, kClearPixel); }

void DrawObjectMark(std::span<std::uint8_t> layer, int width, int left, int top, int objectCode, bool bare) {
  const ObjectMark& mark = kObjectMarks[objectCode - 1];
  // The mark's square spans pixels 1..5 of the cell's 0..6.
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) {
      const bool middle = r >= 2 && r <= 4 && c >= 2 && c <= 4;
      if (!middle && bare) continue;
      const bool shape = middle && mark.rows[r - 2][c - 2] == '#';
      layer[static_cast<std::size_t>(top + r) * width + left + c] = shape ? mark.colour : kBlack;
    }
}

void DrawObjectMarks(const WorldImage& world, MapLayer& layer, std::optional<std::pair<int, int>> bare) {
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      const int object = ObjectIndexOf(world.MapGrid[CellIndex(x, y)]) - 1;
      if (object != 0) DrawObjectMark(layer, kMapPixelsWide, 7 * x - 7, 7 * y - 7, object, bare == std::pair{x, y});
    }
}

void DrawDomainBorders(const WorldImage& world, MapLayer& layer, std::optional<std::pair<int, int>> skipped) {
  auto area = [&](int x, int y) { return AreaIdOf(world.AreaLayer[CellIndex(x, y)]); };
  auto put = [&](int px, int py, std::uint8_t colour) {
    if (skipped != std::pair{px / 7 + 1, py / 7 + 1}) LayerPixel(layer, px, py) = colour;
  };
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      if (x < kMapColumns && area(x, y) != area(x + 1, y))
        for (int py = 7 * y - 7; py <= 7 * y - 1; ++py) {
          put(7 * x - 1, py, kBorderColour);
          put(7 * x, py, kBorderShade);
        }
      if (y < kMapRows && area(x, y) != area(x, y + 1))
        for (int px = 7 * x - 7; px <= 7 * x - 1; ++px) {
          put(px, 7 * y - 1, kBorderColour);
          put(px, 7 * y, kBorderShade);
        }
    }
}

void LayOver(const MapLayer& layer, std::span<std::uint8_t> map) {
  for (std::size_t at = 0; at < layer.size() && at < map.size(); ++at)
    if (layer[at] != kClearPixel) map[at] = layer[at];
}

}  // namespace tharn
