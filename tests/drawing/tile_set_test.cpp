#include "drawing/tile_set.h"

#include <gtest/gtest.h>

#include "platform/text_sink.h"

#include "drawing/map_drawing.h"
#include "hosts/headless/headless_host.h"
#include "support/headless_program.h"

namespace tharn {
namespace {

using testing::HeadlessProgram;

// The colour of art pixel (c, r) of tile t, straight from the art.
std::uint8_t ArtColour(int t, int c, int r) {
  ColourLetters colours;
  return colours.Lookup(TileArt[t - 1][r - 1][c - 1]);
}

// A program after start-up, its tile images made, drawing on page 0.
class TileSetTest : public ::testing::Test {
 protected:
  void SetUp() override { run.program->StartUp(); }

  TileSet& tiles() { return run.program->tiles(); }
  GraphDevice& graph() { return run.program->machine().graph; }
  WorldImage& world() { return run.program->world(); }

  HeadlessProgram run;
};

TEST(ColourLetters, MapsTheLettersAToK) {
  const std::uint8_t expected[] = {9, 8, 0, 14, 7, 4, 3, 6, 15, 2, 5};
  ColourLetters colours;
  for (int i = 0; i < 11; ++i) EXPECT_EQ(colours.Lookup(static_cast<char>('a' + i)), expected[i]) << char('a' + i);
}

TEST(ColourLetters, ACharacterOutsideAToKKeepsTheLastColour) {
  ColourLetters colours;
  EXPECT_EQ(colours.Lookup('z'), 0);  // black before any letter
  EXPECT_EQ(colours.Lookup('d'), 14);
  for (char other : {'z', 'l', 'A', 'D', ' ', '`', '0'}) EXPECT_EQ(colours.Lookup(other), 14) << other;
  EXPECT_EQ(colours.Lookup('a'), 9);
  EXPECT_EQ(colours.Lookup('{'), 9);
}

TEST(TileArt, EveryRowIsSevenColourLetters) {
  for (int t = 1; t <= kTileCount; ++t)
    for (int r = 1; r <= 7; ++r) {
      const std::string row = TileArt[t - 1][r - 1];
      EXPECT_EQ(row.size(), 7u) << "tile " << t << " row " << r;
      for (char letter : row) EXPECT_TRUE(letter >= 'a' && letter <= 'k') << "tile " << t << " row " << r;
    }
}

TEST_F(TileSetTest, TileImagesEqualTheArtPixelForPixel) {
  // Each image goes onto a device of its own, so the check reads pixels and
  // not the image format.
  HeadlessHost host;
  StringTextSink out, err;
  GraphDevice reference(host, out, err);
  reference.InitGraph(0, 0, "");
  for (int t = 1; t <= kTileCount; ++t) {
    reference.ClearDevice();
    reference.PutImage(0, 0, tiles().TileImage(t), 0);
    for (int r = 1; r <= 7; ++r)
      for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(reference.PagePixels(0)[(r - 1) * kScreenWidth + (c - 1)], ArtColour(t, c, r))
            << "tile " << t << " column " << c << " row " << r;
    // The image is 7 x 7: nothing lands beside or below it.
    reference.SetBkColor(13);
    reference.ClearDevice();
    reference.PutImage(0, 0, tiles().TileImage(t), 0);
    EXPECT_EQ(reference.PagePixels(0)[7], 13) << "tile " << t;
    EXPECT_EQ(reference.PagePixels(0)[7 * kScreenWidth], 13) << "tile " << t;
    reference.SetBkColor(0);
  }
}

TEST_F(TileSetTest, RenderingUsesPixelsOneToSevenOfPageOneAndLeavesPageZeroActive) {
  const Page& hidden = graph().PagePixels(1);
  // The last tile rendered, Plains, is still there, one pixel in from the corner.
  for (int r = 1; r <= 7; ++r)
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(hidden[r * kScreenWidth + c], ArtColour(16, c, r)) << c << "," << r;
  for (int i = 0; i <= 8; ++i) {
    EXPECT_EQ(hidden[i], 0);                  // row 0
    EXPECT_EQ(hidden[i * kScreenWidth], 0);   // column 0
    EXPECT_EQ(hidden[8 * kScreenWidth + i], 0);
  }
  // Start-up drew nothing on the shown page, and drawing goes there now.
  for (std::uint8_t pixel : run.Screen()) ASSERT_EQ(pixel, 0);
  graph().PutPixel(2, 2, 5);
  EXPECT_EQ(run.Pixel(2, 2), 5);
}

TEST_F(TileSetTest, DrawTileAtPutsArtPixelCROnePixelIntoTheCellBox) {
  graph().SetColor(12);
  tiles().DrawTileAt(11, 66, 22);  // a legend spot
  for (int r = 1; r <= 7; ++r)
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(run.Pixel(7 * 65 + c, 7 * 21 + r), ArtColour(11, c, r)) << c << "," << r;
  EXPECT_EQ(run.Pixel(7 * 65, 7 * 21 + 1), 0);  // the cell box's own first column stays
  EXPECT_EQ(run.Pixel(7 * 65 + 1, 7 * 21), 0);  // and so does its first row
  EXPECT_EQ(graph().GetColor(), 12);
}

// Fills MapGrid so that every terrain turns up in many places, each with an
// object in the high nibble.
void FillPattern(WorldImage& world) {
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x)
      world.MapGrid[CellIndex(x, y)] = static_cast<std::uint8_t>(((x + 3 * y) % 16) * 16 + (x * 5 + y) % 16);
}

TEST_F(TileSetTest, WholeMapShowsEachCellsTerrainInItsBox) {
  FillPattern(world());
  DrawMap(graph(), tiles(), world(), std::nullopt);
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      const int t = (x * 5 + y) % 16 + 1;
      for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c)
          ASSERT_EQ(run.Pixel(7 * x - 8 + c, 7 * y - 8 + r), ArtColour(t, c, r))
              << "cell " << x << "," << y << " pixel " << c << "," << r;
    }
  // Nothing right of or below the map.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 448; x < kScreenWidth; ++x) ASSERT_EQ(run.Pixel(x, y), 0) << x << "," << y;
  for (int y = 427; y < kScreenHeight; ++y)
    for (int x = 0; x < 448; ++x) ASSERT_EQ(run.Pixel(x, y), 0) << x << "," << y;
}

TEST_F(TileSetTest, MapCornersAndTheObjectNibble) {
  world().MapGrid.Fill(0x00);
  world().MapGrid[CellIndex(1, 1)] = 0x2F;    // object 2 on Plains
  world().MapGrid[CellIndex(64, 61)] = 0x0F;  // Plains alone
  DrawMap(graph(), tiles(), world(), std::nullopt);
  // Cell (1, 1) starts at (0, 0); Plains has black corners and yellow inside.
  EXPECT_EQ(run.Pixel(0, 0), 0);
  EXPECT_EQ(run.Pixel(1, 0), 14);
  EXPECT_EQ(run.Pixel(6, 6), 0);
  // Cell (64, 61) starts at (441, 420) and ends at (447, 426).
  EXPECT_EQ(run.Pixel(441, 420), 0);
  EXPECT_EQ(run.Pixel(442, 420), 14);
  EXPECT_EQ(run.Pixel(447, 426), 0);
  EXPECT_EQ(run.Pixel(446, 426), 14);
  // Both Plains cells look alike, object or not.
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(run.Pixel(c, r), run.Pixel(441 + c, 420 + r)) << c << "," << r;
}

TEST_F(TileSetTest, FrozenWastesShowsItsRedPixelAtSevenXMinus4SevenYMinus3) {
  struct Cell {
    int x, y;
  };
  const Cell cells[] = {{1, 1}, {22, 37}, {64, 61}, {64, 1}, {1, 61}};
  world().MapGrid.Fill(0x0F);
  for (const Cell& cell : cells) world().MapGrid[CellIndex(cell.x, cell.y)] = 0x0A;
  DrawMap(graph(), tiles(), world(), std::nullopt);
  for (const Cell& cell : cells) {
    EXPECT_EQ(run.Pixel(7 * cell.x - 4, 7 * cell.y - 3), 4) << cell.x << "," << cell.y;
    EXPECT_EQ(run.Pixel(7 * cell.x - 5, 7 * cell.y - 3), 15) << cell.x << "," << cell.y;
  }
}

TEST_F(TileSetTest, PutTileBlitsIntoTheCellBox) {
  tiles().PutTile(22, 37, 9);
  for (int r = 1; r <= 7; ++r)
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(run.Pixel(7 * 22 - 8 + c, 7 * 37 - 8 + r), ArtColour(9, c, r));
}

}  // namespace
}  // namespace tharn
