#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/editor_session.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

using testing::AreaAt;
using testing::EditorSession;
using testing::FieldShows;
using testing::ImageAt;
using testing::OutlineIn;

constexpr std::uint8_t kPlains = 16;  // terrain index

// Everything in area 12 (0x8C, a high bit set) except a scattered area 5,
// whose cells carry each pattern of bits 6 and 7; the start cell is one of
// them.
struct Cell {
  int x, y;
  std::uint8_t area;
};
const std::vector<Cell> kAreaFive = {{22, 37, 0xC5}, {1, 1, 0x05}, {64, 61, 0x45}, {30, 20, 0x85}, {23, 37, 0x05}};

void BuildTwoAreaWorld(WorldImage& world) {
  testing::BuildPlainWorld(world);
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) testing::SetArea(world, x, y, 0x8C);
  for (const Cell& cell : kAreaFive) testing::SetArea(world, cell.x, cell.y, cell.area);
}

bool InAreaFive(int x, int y) {
  for (const Cell& cell : kAreaFive)
    if (cell.x == x && cell.y == y) return true;
  return false;
}

// What the map shows of a cell with the view on: the tile, inside a blue
// outline when the cell belongs to the marked area.
::testing::AssertionResult CellAsViewShows(const Page& screen, const TileSet& tiles, int x, int y, bool outlined) {
  if (outlined) return OutlineIn(screen, {7 * x - 7, 7 * y - 7, 7 * x - 1, 7 * y - 1}, 1);
  return ImageAt(screen, 7 * x - 7, 7 * y - 7, tiles.TileImage(kPlains));
}

TEST(DomainView, OutlinesEveryCellOfTheCursorsAreaWhateverItsHighBits) {
  EditorSession session(BuildTwoAreaWorld);
  session.Type("aMM");  // off the marked start cell and over (23, 37)
  ASSERT_EQ(session.Run(), 0);
  EXPECT_TRUE(session.State().DomainViewOn);
  EXPECT_EQ(session.State().MarkedArea, 5);
  const TileSet& tiles = session.run.program->tiles();
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      if (x == 24 && y == 37) continue;  // the cursor
      ASSERT_TRUE(CellAsViewShows(session.Screen(), tiles, x, y, InAreaFive(x, y))) << x << ", " << y;
    }
}

// Turning the view on redraws the whole map before outlining: a cell given
// SnowHall by "k" (which the cursor left at once, so its Plains tile
// stayed) shows its new tile inside the outline.
TEST(DomainView, TurningItOnRedrawsTheWholeMapFirst) {
  EditorSession session;
  session.Type("Mka");  // "k" on (23, 37), then "a" on (22, 37), same area
  ASSERT_EQ(session.Run(), 0);
  EXPECT_TRUE(session.State().DomainViewOn);
  const Page& screen = session.Screen();
  const ImageBuffer& snowHall = session.run.program->tiles().TileImage(9);
  EXPECT_TRUE(OutlineIn(screen, {154, 252, 160, 258}, 1));
  for (int r = 2; r <= 6; ++r)
    for (int c = 2; c <= 6; ++c)
      EXPECT_EQ(testing::PixelOf(screen, 153 + c, 251 + r), snowHall[4 + (r - 1) * 7 + (c - 1)])
          << "column " << c << ", row " << r;
}

TEST(DomainView, SecondAIsOffAndKeepsTheMarkedArea) {
  EditorSession session(BuildTwoAreaWorld);
  session.Type("aaM");
  ASSERT_EQ(session.Run(), 0);
  EXPECT_FALSE(session.State().DomainViewOn);
  EXPECT_EQ(session.State().MarkedArea, 5);
  const TileSet& tiles = session.run.program->tiles();
  for (const Cell& cell : {Cell{1, 1, 0}, Cell{22, 37, 0}, Cell{64, 61, 0}})
    EXPECT_TRUE(ImageAt(session.Screen(), 7 * cell.x - 7, 7 * cell.y - 7, tiles.TileImage(kPlains)));
}

TEST(DomainView, BWithTheViewOffChangesNothing) {
  EditorSession session(BuildTwoAreaWorld);
  session.Type("aaMMMb");
  ASSERT_EQ(session.Run(), 0);
  EXPECT_EQ(AreaAt(session.World(), 25, 37), 0x8C);
}

// With area 5 marked, "b" takes any cell into area 5 and keeps bits 6
// and 7: 0x8C (area 12) becomes 0x85; a cell of area 5 stays as it is.
TEST(DomainView, BMovesTheCursorCellIntoTheMarkedArea) {
  EditorSession session(BuildTwoAreaWorld);
  bool shownAtOnce = false;
  session.watcher = [&](int handed, const Page& shown) {
    if (handed == 6) shownAtOnce = FieldShows(shown, 5, 131, 459, 5, "Glorim");  // after "b"
  };
  session.Type("aMMMb");  // "b" on (25, 37)
  ASSERT_EQ(session.Run(), 0);
  EXPECT_EQ(AreaAt(session.World(), 25, 37), 0x85);
  EXPECT_TRUE(shownAtOnce);
  EXPECT_EQ(session.State().CursorArea, 5);

  EditorSession again(BuildTwoAreaWorld);
  again.Type("aMbMMMb");  // "b" on (23, 37), which is 0x05, then on (26, 37)
  ASSERT_EQ(again.Run(), 0);
  EXPECT_EQ(AreaAt(again.World(), 23, 37), 0x05);
  EXPECT_EQ(AreaAt(again.World(), 26, 37), 0x85);
}

TEST(DomainView, AReassignedCellKeepsItsOutlineWhenTheCursorLeaves) {
  EditorSession session(BuildTwoAreaWorld);
  session.Type("aMMMbM");
  ASSERT_EQ(session.Run(), 0);
  const TileSet& tiles = session.run.program->tiles();
  EXPECT_TRUE(CellAsViewShows(session.Screen(), tiles, 25, 37, true));
  // Unmarked cells the cursor passed over keep no outline.
  EXPECT_TRUE(CellAsViewShows(session.Screen(), tiles, 24, 37, false));
}

TEST(DomainView, ProtectedCellsAndStrongholdsAreReassignedToo) {
  EditorSession session([](WorldImage& world) {
    BuildTwoAreaWorld(world);
    testing::SetArea(world, 22, 37, 0x4C);  // the start cell in area 12
    testing::SetCell(world, 23, 37, 0x07);  // a Keep in area 12
    testing::SetArea(world, 23, 37, 0x0C);
    testing::SetArea(world, 24, 37, 0xC5);  // where area 5 gets marked
  });
  session.Type("MMaKbKb");
  ASSERT_EQ(session.Run(), 0);
  EXPECT_EQ(AreaAt(session.World(), 23, 37), 0x05);
  EXPECT_EQ(AreaAt(session.World(), 22, 37), 0x45);
  EXPECT_EQ(testing::CellAt(session.World(), 23, 37), 0x07);
}

// The view outlives the editor run: the next run draws no outline, yet "b"
// works at once, and its first "a" turns the view off.
TEST(DomainView, OutlivesAnEditorRun) {
  EditorSession session(BuildTwoAreaWorld);
  bool outlinesAfterReentry = true;
  session.watcher = [&](int handed, const Page& shown) {
    if (handed == 4)  // "E", "a", Esc, "E" handed over
      outlinesAfterReentry = CellAsViewShows(shown, session.run.program->tiles(), 1, 1, true);
  };
  session.Type("a\x1b" "EMMMb");
  ASSERT_EQ(session.Run(), 0);
  EXPECT_FALSE(outlinesAfterReentry);
  EXPECT_EQ(AreaAt(session.World(), 25, 37), 0x85);
  EXPECT_TRUE(session.State().DomainViewOn);

  EditorSession offAgain(BuildTwoAreaWorld);
  offAgain.Type("a\x1b" "EaMMMb");
  ASSERT_EQ(offAgain.Run(), 0);
  EXPECT_FALSE(offAgain.State().DomainViewOn);
  EXPECT_EQ(AreaAt(offAgain.World(), 25, 37), 0x8C);
}

}  // namespace
}  // namespace tharn
