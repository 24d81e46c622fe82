#include "drawing/map_drawing.h"

#include "drawing/editor_colours.h"
#include "world/cell_bytes.h"

namespace tharn {

void DrawMap(GraphDevice& graph, TileSet& tiles, const WorldImage& world, std::optional<std::uint8_t> outlinedDomain) {
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) tiles.PutTile(x, y, TerrainIndexOf(world.MapGrid[CellIndex(x, y)]));
  if (!outlinedDomain) return;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x)
      if (AreaIdOf(world.AreaLayer[CellIndex(x, y)]) == *outlinedDomain) {
        graph.SetColor(kBlue);
        DrawCellOutline(graph, x, y);
        graph.SetColor(kWhite);
      }
}

void DrawCellOutline(GraphDevice& graph, int x, int y) { graph.Rectangle(7 * x - 7, 7 * y - 7, 7 * x - 1, 7 * y - 1); }

}  // namespace tharn
