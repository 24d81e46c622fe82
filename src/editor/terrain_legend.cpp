// The terrain legend: every tile drawn from its art, framed, with its name.
#include "drawing/editor_colours.h"
#include "editor/editor.h"
#include "editor/panel_keys.h"
#include "world/edit_keys.h"
#include "world/name_tables.h"

namespace tharn {

// The swatch of tile t is drawn as cell (66, 2t), which puts it at x 456..462,
// y 14t - 6..14t; a yellow and two white outlines frame it, the inner one
// touching the tile.
void Editor::DrawTerrainLegend() {
  GraphDevice& graph = machine_.graph;
  graph.SetColor(kWhite);
  for (int t = 1; t <= kTileCount; ++t) {
    tiles_.DrawTileAt(static_cast<std::uint8_t>(t), 66, static_cast<std::int16_t>(2 * t));
    graph.OutTextXY(475, 14 * t - 7, TerrainNames[t - 1]);
    graph.SetColor(kYellow);
    graph.Rectangle(453, 14 * t - 9, 465, 14 * t + 3);
    graph.SetColor(kWhite);
    graph.Rectangle(454, 14 * t - 8, 464, 14 * t + 2);
    graph.Rectangle(455, 14 * t - 7, 463, 14 * t + 1);
  }
  graph.Rectangle(450, 3, screen_.MaxX, 230);
}

// Row t lies between its yellow outline's top and bottom, y 14t - 9 to
// 14t + 3, inside the legend's frame (450, 3) to (MaxX, 230).
std::optional<std::uint8_t> TerrainLegendKeyAt(int x, int y) {
  if (x <= 450 || x >= kScreenWidth - 1) return std::nullopt;
  for (int t = 1; t <= kTileCount; ++t) {
    if (y < 14 * t - 9 || y > 14 * t + 3) continue;
    for (const TerrainKey& terrain : TerrainKeys)
      if (terrain.terrainCode + 1 == t) return static_cast<std::uint8_t>(terrain.key);
  }
  return std::nullopt;
}

}  // namespace tharn
