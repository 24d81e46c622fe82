#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/editor_session.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

using testing::CellAt;
using testing::EditorSession;
using testing::ImageAt;
using testing::MovesFromStart;
using testing::PixelOf;

constexpr std::uint8_t kUpArrow = 72, kDownArrow = 80, kLeftArrow = 75, kRightArrow = 77;

// One move from a cell reached from the start; `scan` set means the arrow
// key with that scan code instead of the typed key.
struct MoveCase {
  const char* name;
  int fromX, fromY;
  const char* typed;
  std::uint8_t scan;
  int toX, toY;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class CursorMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorMove, MovesOneCellAndWrapsAtTheEdges) {
  const MoveCase& c = GetParam();
  EditorSession session;
  session.Type(MovesFromStart(c.fromX, c.fromY));
  if (c.scan)
    session.Press(c.scan);
  else
    session.Type(c.typed);
  ASSERT_EQ(session.Run(), 0);
  EXPECT_EQ(session.State().CursorX, c.toX);
  EXPECT_EQ(session.State().CursorY, c.toY);
  EXPECT_EQ(session.State().PrevCursorX, c.toX);
  EXPECT_EQ(session.State().PrevCursorY, c.toY);
  // The marks follow the cursor.
  EXPECT_TRUE(testing::OutlineIn(session.Screen(), {7 * c.toX - 7, 7 * c.toY - 7, 7 * c.toX - 1, 7 * c.toY - 1}, 13));
}

// The host hears where the cursor cell is, to keep it in view on a screen
// shown enlarged, and that there is none once the editor is left.
TEST(EditorFocus, FollowsTheCursorCellAndGoesWithTheEditor) {
  EditorSession session;
  ScreenRect seen;
  session.Press(kRightArrow).Press(kDownArrow).Type("\x1b");
  session.watcher = [&](int handed, const Page&) {
    if (handed == 3) seen = session.run.host.focus;
  };
  ASSERT_EQ(session.Run(), 0);
  EXPECT_EQ(seen, (ScreenRect{7 * 22, 7 * 37, 7, 7}));  // cell (23, 38)
  EXPECT_EQ(session.run.host.focus, ScreenRect{});
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CursorMove,
    ::testing::Values(MoveCase{"LowerH", 22, 37, "h", 0, 22, 36}, MoveCase{"UpperH", 22, 37, "H", 0, 22, 36},
                      MoveCase{"UpArrow", 22, 37, nullptr, kUpArrow, 22, 36},
                      MoveCase{"LowerP", 22, 37, "p", 0, 22, 38}, MoveCase{"DownArrow", 22, 37, nullptr, kDownArrow, 22, 38},
                      MoveCase{"LowerM", 22, 37, "m", 0, 23, 37}, MoveCase{"RightArrow", 22, 37, nullptr, kRightArrow, 23, 37},
                      MoveCase{"LeftArrow", 22, 37, nullptr, kLeftArrow, 21, 37},
                      MoveCase{"UpOffTheTop", 30, 1, "H", 0, 30, 61}, MoveCase{"DownOffTheBottom", 30, 61, "P", 0, 30, 1},
                      MoveCase{"LeftOffTheLeft", 1, 12, "K", 0, 64, 12},
                      MoveCase{"LowerKOffTheLeft", 1, 12, "k", 0, 64, 12},
                      MoveCase{"RightOffTheRight", 64, 12, "M", 0, 1, 12},
                      MoveCase{"ArrowOffTheCorner", 64, 61, nullptr, kDownArrow, 64, 1},
                      MoveCase{"NoMove", 22, 37, "q", 0, 22, 37}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// "k" is both the SnowHall key, tested as typed, and the move left, tested
// upper-cased; the cell keeps its former tile until it is drawn again, which
// the next editor run does with its fresh map.
TEST(EditorLoop, KSetsSnowHallAndMovesLeftInOnePass) {
  EditorSession session;
  Page afterK{};
  session.watcher = [&](int handed, const Page& shown) {
    if (handed == 3) afterK = shown;  // "E", "M", "k" handed over
  };
  session.Type("Mk\x1b" "E");
  ASSERT_EQ(session.Run(), 0);
  EXPECT_EQ(CellAt(session.World(), 23, 37), 8);
  const TileSet& tiles = session.run.program->tiles();
  EXPECT_TRUE(ImageAt(afterK, 154, 252, tiles.TileImage(16))) << "the edited cell keeps its Plains tile";
  EXPECT_TRUE(testing::OutlineIn(afterK, {147, 252, 153, 258}, 13)) << "the cursor moved left";
  EXPECT_TRUE(ImageAt(session.Screen(), 154, 252, tiles.TileImage(9))) << "the next run draws SnowHall";
}

// Keys redraw the cursor cell alone; the map is drawn whole when the editor
// opens, and every run opens on the start cell.
TEST(EditorLoop, EachRunStartsOnTheStartCellWithAFreshMap) {
  EditorSession session;
  const TileSet& tiles = session.run.program->tiles();
  bool menuShown = false, reopenedFresh = false, keysRedrewMap = true;
  // Changes of MapGrid behind the editor's back: the screen shows them only
  // once the whole map is drawn again.
  session.watcher = [&](int handed, const Page& shown) {
    if (handed == 4) {  // Esc handed over: back at the menu
      menuShown = PixelOf(shown, 0, 0) == 6;
      testing::SetCell(session.World(), 40, 10, 0x09);
    }
    if (handed == 5) {  // the second run waits for its first key
      reopenedFresh = ImageAt(shown, 273, 63, tiles.TileImage(10)) &&
                      testing::OutlineIn(shown, {147, 252, 153, 258}, 13);
      testing::SetCell(session.World(), 41, 10, 0x09);
    }
    if (handed == 7) keysRedrewMap = !ImageAt(shown, 280, 63, tiles.TileImage(16));
  };
  session.Type("MP\x1b" "EPH");
  ASSERT_EQ(session.Run(), 0);
  EXPECT_TRUE(menuShown) << "Esc returns to the menu";
  EXPECT_TRUE(reopenedFresh);
  EXPECT_FALSE(keysRedrewMap);
  EXPECT_EQ(session.State().CursorX, 22);
  EXPECT_EQ(session.State().CursorY, 37);
}

// "a", "b" and the edit keys act only as typed. With the view on and the
// cursor in another area, each of these would change the world or the
// screen if it were taken for its lower case.
TEST(EditorLoop, UpperCaseDomainAndEditKeysDoNothing) {
  const std::string prefix = "aMMM";
  EditorSession baseline;
  baseline.Type(prefix + "q");
  ASSERT_EQ(baseline.Run(), 0);
  for (const char* key : {"A", "B", "C", "U", "Z"}) {
    EditorSession session;
    session.Type(prefix + key);
    ASSERT_EQ(session.Run(), 0);
    EXPECT_EQ(session.World().MapGrid, baseline.World().MapGrid) << key;
    EXPECT_EQ(session.World().AreaLayer, baseline.World().AreaLayer) << key;
    EXPECT_TRUE(session.State().DomainViewOn) << key;
    EXPECT_TRUE(session.Screen() == baseline.Screen()) << key;
  }
}

}  // namespace
}  // namespace tharn
