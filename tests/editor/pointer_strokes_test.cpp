// The pointer in the editor, through the whole headless program: every click,
// drag and paint stroke leaves the world and the screen that the keys it
// stands for leave, and a stroke is one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/editor_session.h"

namespace tharn {
namespace {

using testing::CellAt;
using testing::EditorSession;
using testing::SetCell;
using testing::SetRecord;

// The middle pixel of cell (x, y), as a script's "X,Y".
std::string At(int x, int y) { return std::to_string(7 * x - 4) + "," + std::to_string(7 * y - 4); }
// `count` presses of a named key.
std::string Times(int count, const std::string& key) {
  // The braces make each press a named key of its own in the script: Times(3, "Up") gives
  // "{Up}{Up}{Up}". A count of zero gives an empty string, which adds no keys.
  std::string keys;
  for (int k = 0; k < count; ++k) keys += "{" + key + "}";
  return keys;
}

using testing::BuildKeepWorld;
using testing::kKeepX;
using testing::kKeepY;

// What a finished run left behind, held as copies, so that two runs can be compared after their
// sessions are gone. `map` counts from 0 while CellIndex counts from 1, so a cell is found at
// CellIndex(x, y) - 1.
struct Outcome {
  std::vector<std::uint8_t> map, areas, records;
  Page shown;
  int cursorX, cursorY;
};
// Runs one script in a session of its own, so each call begins with the keep world and the cursor
// on (22, 37), whatever ran before; an empty script gives the untouched world. The exit code is
// checked with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
Outcome After(const std::string& script) {
  EditorSession session(BuildKeepWorld);
  session.Script(script);
  EXPECT_EQ(session.Run(), 0) << script;
  const WorldImage& world = session.World();
  // The braces fill Outcome by position, so this order must stay that of its fields. The bytes are
  // copied out here because `session` ends with this function.
  return {{world.MapGrid.Data(), world.MapGrid.Data() + kMapCells},
          {world.AreaLayer.Data(), world.AreaLayer.Data() + kAreaBytes},
          {world.RecordBlock.Data(), world.RecordBlock.Data() + kBlockOneBytes},
          session.run.host.Shown(),
          session.State().CursorX,
          session.State().CursorY};
}

struct SameAsKeys {
  const char* name;
  std::string pointer;  // a script with the pointer in it
  std::string keys;     // the keys it stands for
};

TEST(PointerStrokes, EachPointerScriptLeavesTheWorldAndScreenOfItsKeys) {
  // From the start cell (22, 37).
  const std::string toKeep = Times(18, "Right") + Times(17, "Up");
  // The key counts come from the cells. To x 60 from 22 it is 38 steps right but 26 left round the
  // edge of 64 columns; to y 5 from 37 it is 32 up but 29 down round 61 rows. "k" also moves left:
  // typed on the start cell it leaves the cursor on 21, so 9 presses reach 30, and after each
  // painted cell 2 presses reach the next one. The fast stroke from (30, 30) to (33, 32) paints
  // one cell in each column, going right before down where both change.
  const SameAsKeys cases[] = {
      {"a click moves the cursor by arrows", "{Click " + At(25, 37) + "}", Times(3, "Right")},
      {"a click the short way round, over the left edge", "{Click " + At(60, 37) + "}", Times(26, "Left")},
      {"a click the short way round, over the bottom edge", "{Click " + At(22, 5) + "}", Times(29, "Down")},
      {"a click on the cursor's cell does nothing", "{Click " + At(22, 37) + "}", ""},
      {"a click off the map and its panels does nothing", "{Click 300,450}", ""},
      {"a left drag moves along", "{Drag L " + At(22, 37) + " " + At(25, 37) + " " + At(25, 39) + "}",
       Times(3, "Right") + Times(2, "Down")},
      {"a paint stroke before any paint key only moves", "{Drag R " + At(23, 37) + " " + At(26, 37) + "}",
       Times(4, "Right")},
      {"a paint stroke types the last terrain key on each cell, the first included",
       "d{Drag R " + At(30, 30) + " " + At(33, 30) + "}",
       "d" + Times(8, "Right") + Times(7, "Up") + "d{Right}d{Right}d{Right}d"},
      {"Shift and the left button paint as the right one does",
       "d{Drag Shift+L " + At(30, 30) + " " + At(32, 30) + "}",
       "d" + Times(8, "Right") + Times(7, "Up") + "d{Right}d{Right}d"},
      {"the last of several keys paints, an object key too", "de3{Drag R " + At(22, 36) + " " + At(22, 34) + "}",
       "de3{Up}3{Up}3{Up}3"},
      {"a fast stroke visits the cells it skipped", "c{Drag R " + At(30, 30) + " " + At(33, 32) + "}",
       "c" + Times(8, "Right") + Times(7, "Up") + "c{Right}{Down}c{Right}c{Right}{Down}c"},
      {"k paints snow halls and moves left, as the key does", "k{Drag R " + At(30, 30) + " " + At(32, 30) + "}",
       "k" + Times(9, "Right") + Times(7, "Up") + "k" + Times(2, "Right") + "k" + Times(2, "Right") + "k"},
      {"a stroke over a keep and a protected cell leaves them", "d{Drag R " + At(39, 20) + " " + At(41, 20) + "}",
       "d" + Times(17, "Right") + Times(17, "Up") + "d{Right}d{Right}d"},
      {"a stroke that leaves the map and comes back elsewhere",
       "d{Press R " + At(30, 30) + "}{Move 450,200}{Move " + At(30, 33) + "}{Release R}",
       "d" + Times(8, "Right") + Times(7, "Up") + "d" + Times(3, "Down") + "d"},
      {"a click carries a stronghold picked up", toKeep + "G{Click " + At(38, 21) + "}G",
       toKeep + "G{Left}{Left}{Down}G"},
      {"a click with the domain view on", "a{Click " + At(20, 38) + "}b", "a{Left}{Left}{Down}b"},
      {"a legend row chooses the paint key, Forest, without typing it",
       "{Click 460,40}{Drag R " + At(22, 36) + " " + At(22, 35) + "}", "{Up}e{Up}e"},
      {"the key panel's snow hall line chooses k", "{Click 470,352}{Click R " + At(24, 37) + "}",
       Times(2, "Right") + "k"},
      {"the key panel's Wolf slayer line chooses y", "{Click 560,412}{Click R " + At(23, 37) + "}", "{Right}y"},
      {"a citadel's legend row chooses nothing", "d{Click 460,20}{Click R " + At(23, 37) + "}", "d{Right}d"},
      {"keys typed between strokes come in their turn",
       "{Click " + At(23, 37) + "}n{Click R " + At(24, 37) + "}{Up}", "{Right}n{Right}n{Up}"},
      {"a Ctrl drag marks from where it starts to where it ends",
       "{Drag Ctrl+L " + At(24, 36) + " " + At(27, 36) + " " + At(27, 39) + "}",
       Times(2, "Right") + "{Up}{F3}" + Times(3, "Right") + Times(3, "Down")},
      {"a Ctrl drag drops a mark that stands and marks anew",
       "{F3}{Left}{Drag Ctrl+L " + At(30, 30) + " " + At(28, 29) + "}",
       "{F3}{Left}" + Times(9, "Right") + Times(7, "Up") + "{F3}{F3}" + Times(2, "Left") + "{Up}"},
      {"a Ctrl click marks one cell, which a copy and a paste then carry",
       "{Click Ctrl+L " + At(40, 20) + "}{Ctrl+c}{Click " + At(30, 30) + "}{Ctrl+v}",
       Times(18, "Right") + Times(17, "Up") + "{F3}{Ctrl+c}" + Times(10, "Left") + Times(10, "Down") + "{Ctrl+v}"},
      {"a Ctrl drag off the map marks from the first cell it enters",
       "{Press Ctrl+L 450,200}{Move " + At(23, 37) + "}{Move " + At(24, 38) + "}{Release L}",
       "{Right}{F3}{Right}{Down}"},
  };
  // EXPECT and not ASSERT, so one failing case does not hide those after it; the name in each
  // message tells which case it was.
  for (const SameAsKeys& c : cases) {
    const Outcome pointer = After(c.pointer), keys = After(c.keys);
    EXPECT_EQ(pointer.map, keys.map) << c.name;
    EXPECT_EQ(pointer.areas, keys.areas) << c.name;
    EXPECT_EQ(pointer.records, keys.records) << c.name;
    EXPECT_EQ(pointer.cursorX, keys.cursorX) << c.name;
    EXPECT_EQ(pointer.cursorY, keys.cursorY) << c.name;
    // Compared inside EXPECT_TRUE, so a failure prints the case's name and not the contents of two
    // pages.
    EXPECT_TRUE(pointer.shown == keys.shown) << c.name << ": the screens differ";
  }
}

TEST(PointerStrokes, AStrokeIsOneUndoStep) {
  // The typed "d" only chooses the paint key: it falls on the protected start cell, changes
  // nothing and makes no undo step. Hence a single Ctrl+Z after this script must give back the
  // start map.
  const std::string first = "d{Drag R " + At(30, 30) + " " + At(34, 30) + "}";
  // The same key again: nothing typed between the two strokes.
  const std::string second = "{Drag R " + At(30, 31) + " " + At(34, 31) + "}";
  const Outcome start = After(""), one = After(first), two = After(first + second);
  // If a stroke painted nothing, the undo checks below would pass without testing anything, so the
  // test stops here.
  ASSERT_NE(one.map, start.map);
  ASSERT_NE(two.map, one.map);
  EXPECT_EQ(After(first + "{Ctrl+z}").map, start.map);
  EXPECT_EQ(After(first + "{Ctrl+z}{Ctrl+y}").map, one.map);
  EXPECT_EQ(After(first + second + "{Ctrl+z}").map, one.map);
  EXPECT_EQ(After(first + second + "{Ctrl+z}{Ctrl+z}").map, start.map);

  // Outcome holds no undo history, so the count needs a session that is still alive. Two strokes
  // of five cells must give 2 steps, not one for each cell.
  EditorSession session(BuildKeepWorld);
  session.Script(first + second);
  session.Run();
  EXPECT_EQ(session.run.program->history().UndoSteps(), 2u);
}

// A carry and all it took are one step with its drop, a stroke painted
// meanwhile too.
TEST(PointerStrokes, AStrokeDuringACarryIsPartOfTheCarrysStep) {
  // From (22, 37) the arrows lead to the keep on (40, 20). "G" picks it up, "K" steps to (39, 20),
  // the stroke paints (35, 18) to (37, 18), and the last "G" drops the keep where the stroke
  // ended.
  const std::string carry = "d" + Times(18, "Right") + Times(17, "Up") + "GK{Drag R " + At(35, 18) + " " +
                            At(37, 18) + "}G";
  const Outcome start = After(""), carried = After(carry);
  // The low four bits are the terrain, 7 for a Keep, and the high four the object. The neighbour
  // checked next holds only the painted terrain, which shows that the stroke did paint during the
  // carry.
  EXPECT_EQ(carried.map[CellIndex(37, 18) - 1], 0x17) << "the keep, dropped on a painted cell";
  EXPECT_EQ(carried.map[CellIndex(36, 18) - 1], 0x00);
  // One Ctrl+Z must take back the pick-up, the painted cells and the drop together; a stroke with
  // a step of its own would leave part of them in the map.
  EXPECT_EQ(After(carry + "{Ctrl+z}").map, start.map);
  EXPECT_EQ(After(carry + "{Ctrl+z}{Ctrl+y}").map, carried.map);
}

// Leaving the editor forgets the paint key. The first run's "d" falls on the protected start cell,
// so any difference from the untouched map could only come from the second run's stroke.
TEST(PointerStrokes, NothingPaintsInTheNextEditorRunUntilAKeyIsTypedThere) {
  // "d" in the first run, Esc, E: the stroke of the second run only moves.
  EXPECT_EQ(After("d{Esc}E{Drag R " + At(30, 30) + " " + At(31, 30) + "}").map, After("").map);
}

}  // namespace
}  // namespace tharn
