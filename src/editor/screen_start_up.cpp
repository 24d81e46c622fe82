/*
 * Fills the shared screen record from a newly opened device, then has the tile set render with it.
 */
#include "editor/screen_start_up.h"

namespace tharn {

void StartUpScreen(Machine& machine, ScreenBasics& screen, TileSet& tiles) {
  GraphDevice& graph = machine.graph;
  graph.InitGraph(0, 0, "");  // the outcome shows at the first drawing operation
  screen.MaxY = graph.GetMaxY();
  screen.MaxX = graph.GetMaxX();
  // Both corners count: 0..36 by 0..8 is 37 x 9 pixels.
  screen.FieldEraser = machine.runTime.GetMem(graph.ImageSize(0, 0, 36, 8));
  graph.GetImage(0, 0, 36, 8, screen.FieldEraser);
  screen.TileEraser = machine.runTime.GetMem(graph.ImageSize(0, 0, 7, 7));
  graph.GetImage(0, 0, 7, 7, screen.TileEraser);
  graph.SetUserCharSize(1, 1, 1, 1);
  graph.SetTextStyle(0, 0, 0);
  // Must follow the TileEraser capture, which it blits before drawing each tile.
  tiles.RenderTileImages();
}

}  // namespace tharn
