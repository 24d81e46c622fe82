// Undo (Ctrl+Z) and redo (Ctrl+Y) through the whole headless program: each
// script with undo and redo in it leaves the world that a script without them
// leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/world_history.h"
#include "support/editor_session.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

using testing::CellAt;
using testing::EditorSession;
using testing::MovesBetween;
using testing::MovesFromStart;
using testing::SetCell;
using testing::SetRecord;

const std::string U = "\x1a";  // Ctrl+Z
const std::string R = "\x19";  // Ctrl+Y
constexpr std::uint8_t kAltPScanCode = 25;

using testing::BuildKeepWorld;
using testing::kKeepX;
using testing::kKeepY;
const std::string kToKeep = MovesFromStart(kKeepX, kKeepY);

// What the world holds after `keys`.
struct WorldBytes {
  std::vector<std::uint8_t> map, areas, records;
  bool operator==(const WorldBytes&) const = default;
};
WorldBytes After(const std::string& keys, std::uint8_t scanCodeLast = 0) {
  EditorSession session(BuildKeepWorld);
  session.Type(keys);
  if (scanCodeLast != 0) session.Press(scanCodeLast);
  EXPECT_EQ(session.Run(), 0);
  const WorldImage& world = session.World();
  return {{world.MapGrid.Data(), world.MapGrid.Data() + kMapCells},
          {world.AreaLayer.Data(), world.AreaLayer.Data() + kAreaBytes},
          {world.RecordBlock.Data(), world.RecordBlock.Data() + kBlockOneBytes}};
}

struct UndoCase {
  const char* name;
  std::string keys;        // with undo and redo
  std::string same;        // a script without them that leaves the same world
  std::uint8_t scanCodeLast = 0;  // an extended key pressed after `keys`
};

TEST(UndoSteps, EachScriptLeavesTheWorldOfItsScriptWithoutUndo) {
  const std::string carry = kToKeep + "G" + MovesBetween(kKeepX, kKeepY, 38, 21) + "G";
  const UndoCase cases[] = {
      {"a terrain key", "Md" + U, "M"},
      {"an object key", "M3" + U, "M"},
      {"k sets SnowHall and moves left", "Mk" + U, "MK"},
      {"two edits, one undone", "Md3" + U, "Md"},
      {"two edits, both undone", "Md3" + U + U, "M"},
      {"undo then redo", "Md" + U + R, "Md"},
      {"undo past the start", "Md" + U + U + U, "M"},
      {"redo past the end", "Md" + U + R + R + R, "Md"},
      {"a new change clears the redo list", "Md" + U + "3" + R, "M3"},
      {"a carry and its drop are one step", carry + U, ""},
      {"a carry undone, then redone", carry + U + R, carry},
      {"undo during a carry does nothing",
       kToKeep + "GK" + U + "G", kToKeep + "GKG"},
      {"the drop after an undo during a carry, undone",
       kToKeep + "GK" + U + "G" + U, kToKeep},
      {"an out-of-domain drop puts back and makes no step",
       "Md" + MovesBetween(23, 37, kKeepX, kKeepY) + "GMG" + U, "M"},
      {"26 read inside a pick-up is the pass's key", "Md" + MovesBetween(23, 37, kKeepX, kKeepY) + "G" + U + "G",
       "Md"},
      {"b in the domain view", "aMMMb" + U, "aMMM"},
      {"b redone", "aMMMb" + U + R, "aMMMb"},
      {"the history outlives the editor run", "Md\x1b" "E" + U, "M"},
      {"Alt+P gives 0 then 25 and redoes nothing", "Md" + U, "M", kAltPScanCode},
      {"Alt+P after an edit undoes nothing", "Md", "Md", kAltPScanCode},
  };
  for (const UndoCase& c : cases) EXPECT_TRUE(After(c.keys, c.scanCodeLast) == After(c.same)) << c.name;
  // The carry itself moved the keep, so the first cases above compare something.
  EXPECT_FALSE(After(carry) == After(""));
}

// The cursor, the view and the marked area stay; the cells the step changed
// are drawn as the loop draws a cell: with its tile, outlined in blue in the
// view when it lies in the marked area.
TEST(UndoSteps, RedrawsTheChangedCellsAndKeepsCursorAndView) {
  EditorSession session(BuildKeepWorld);
  // The view on area 34 (the start's); (25, 37) is in area 35 and is moved
  // into 34, then back by the undo; then a Forest at (26, 37) undone.
  session.Type("aMMMbMe" + U + U + "K");
  Page undone{};
  session.watcher = [&](int handed, const Page& shown) {
    if (handed == 10) undone = shown;
  };
  ASSERT_EQ(session.Run(), 0);
  EXPECT_TRUE(session.State().DomainViewOn);
  EXPECT_EQ(session.State().MarkedArea, 34);
  EXPECT_EQ(session.State().CursorX, 25);
  EXPECT_EQ(testing::AreaAt(session.World(), 25, 37), 35);
  EXPECT_EQ(CellAt(session.World(), 26, 37), 0x0F);
  const ImageBuffer& plains = session.run.program->tiles().TileImage(16);
  // (25, 37) is back in area 35: its tile without the outline "b" drew.
  EXPECT_TRUE(testing::ImageAt(undone, 7 * 25 - 7, 7 * 37 - 7, plains));
  // (24, 37) keeps the outline of the marked area.
  EXPECT_EQ(testing::PixelOf(undone, 7 * 24 - 7, 7 * 37 - 7), 1);
  // The Forest undone under the cursor is Plains once the cursor has left it.
  EXPECT_TRUE(testing::ImageAt(session.Screen(), 7 * 26 - 7, 7 * 37 - 7, plains));
}

TEST(WorldHistory, KeepsTenThousandStepsAndLetsTheOldestGo) {
  WorldImage world;
  testing::BuildPlainWorld(world);
  WorldHistory history(world);
  history.Clear();
  for (int step = 0; step <= static_cast<int>(WorldHistory::kMostSteps); ++step) {
    world.MapGrid[1 + step % kMapCells] ^= 0x10;
    ASSERT_TRUE(history.Record());
  }
  EXPECT_FALSE(history.Record()) << "nothing changed since";
  EXPECT_EQ(history.UndoSteps(), WorldHistory::kMostSteps);
  std::vector<int> cells;
  while (history.Undo(cells)) ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(history.RedoSteps(), WorldHistory::kMostSteps);
  // All undone but the first step, which was let go.
  EXPECT_EQ(world.MapGrid[1], 0x1F);
  EXPECT_EQ(world.MapGrid[2], 0x0F);
}

}  // namespace
}  // namespace tharn
