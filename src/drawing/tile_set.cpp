#include "drawing/tile_set.h"

namespace tharn {

void TileSet::DrawTileAt(std::uint8_t t, std::int16_t x, std::int16_t y) {
  const auto& art = TileArt[t - 1];
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 7; ++r) {
      const char letter = art[r - 1][c - 1];
      const std::uint8_t colour = colours_.Lookup(letter);
      if (letter != ' ') machine_.graph.PutPixel(7 * (x - 1) + c, 7 * (y - 1) + r, colour);
    }
}

// Each tile is drawn on the hidden page at (1, 1)..(7, 7) and captured from
// there, so the captured image's top-left pixel is the art's column 1, row 1.
void TileSet::RenderTileImages() {
  GraphDevice& graph = machine_.graph;
  graph.SetActivePage(1);
  for (int t = 1; t <= kTileCount; ++t) {
    graph.PutImage(1, 1, screen_.TileEraser, 0);
    TileImages[t - 1] = machine_.runTime.GetMem(graph.ImageSize(1, 1, 7, 7));
    DrawTileAt(static_cast<std::uint8_t>(t), 1, 1);
    graph.GetImage(1, 1, 7, 7, TileImages[t - 1]);
  }
  graph.SetActivePage(0);
}

void TileSet::PutTile(int x, int y, std::uint8_t t) {
  machine_.graph.PutImage(7 * x - 7, 7 * y - 7, TileImage(t), 0);
}

}  // namespace tharn
