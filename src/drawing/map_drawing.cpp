/*
 * Paints the map in two passes over cells numbered from 1, the tiles first, since an outline lies
 * on its own cell's tile pixels and a later tile would cover it.
 */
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

void DrawCellOutline(GraphDevice& graph, int x, int y) {
  const ScreenRect box = CellBox(x, y);
  // The far corner is inclusive, hence the - 1: cell (2, 1) spans x = 7 to 13.
  graph.Rectangle(box.x, box.y, box.x + box.width - 1, box.y + box.height - 1);
}

}  // namespace tharn
