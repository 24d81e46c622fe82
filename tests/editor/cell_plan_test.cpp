// Cell plans on the running editor, through the whole headless program: each
// plan leaves the world that the plain keys it stands for leave, whether it
// runs inside a pass (as a region key's will) or between passes (as an import
// does), names every cell it could not make and why, is one undo step, and
// leaves the editor as the user left it.
#include "editor/cell_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/play_key.h"
#include "support/editor_session.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

using testing::BuildKeepWorld;
using testing::BuildPlainWorld;
using testing::EditorSession;
using testing::kKeepX;
using testing::kKeepY;
using testing::MovesBetween;
using testing::MovesFromStart;
using testing::PlainArea;
using testing::SetCell;

const std::string U = "\x1a";  // Ctrl+Z
const std::string R = "\x19";  // Ctrl+Y

CellPosition At(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }
CellWish Cell(int x, int y, std::uint8_t cell) { return {At(x, y), cell, std::nullopt}; }
CellWish Area(int x, int y, std::uint8_t area) { return {At(x, y), std::nullopt, area}; }
CellPlan Plan(std::vector<CellWish> cells, std::vector<StrongholdMove> moves = {}) {
  CellPlan plan;
  plan.cells = std::move(cells);
  plan.moves = std::move(moves);
  return plan;
}

struct Refused {
  int x, y;
  PlanRefusal why;
  bool operator==(const Refused&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Refused& r) {
  return out << "(" << r.x << ", " << r.y << ") reason " << static_cast<int>(r.why);
}
std::vector<Refused> RefusalsOf(const PlanReport& report) {
  std::vector<Refused> refused;
  for (const RefusedCell& cell : report.refused) refused.push_back({cell.at.x, cell.at.y, cell.why});
  return refused;
}

struct WorldBytes {
  std::vector<std::uint8_t> map, areas, records;
  bool operator==(const WorldBytes&) const = default;
};
WorldBytes BytesOf(const WorldImage& world) {
  return {{world.MapGrid.Data(), world.MapGrid.Data() + kMapCells},
          {world.AreaLayer.Data(), world.AreaLayer.Data() + kAreaBytes},
          {world.RecordBlock.Data(), world.RecordBlock.Data() + kBlockOneBytes}};
}

// F5 stands for a region key here: its pass runs the plan within itself.
struct PlanKey final : PlayKey {
  PlanKey(Editor& e, CellPlan p) : editor(e), plan(std::move(p)) {}
  void Play() override { report = RunCellPlan(editor, plan); }
  Editor& editor;
  CellPlan plan;
  PlanReport report;
};

struct Outcome {
  WorldBytes world;
  PlanReport report;
  int cursorX, cursorY;
  bool domainViewOn;
  std::uint8_t markedArea;
  std::size_t undoSteps;
};

// The plan run by F5 after `before` is typed; then `after`.
Outcome InsidePass(const EditorSession::WorldBuilder& build, const CellPlan& plan, const std::string& before = "",
                   const std::string& after = "") {
  EditorSession session(build);
  PlanKey key(session.run.program->editor(), plan);
  session.run.program->editor().playKey = &key;
  session.Type(before).Press(kPlayScanCode).Type(after);
  EXPECT_EQ(session.Run(), 0);
  const EditorState& state = session.State();
  return {BytesOf(session.World()), key.report,        state.CursorX,
          state.CursorY,          state.DomainViewOn, state.MarkedArea,
          session.run.program->history().UndoSteps()};
}

// The plan run between passes, on the editor as E opens it.
Outcome BetweenPasses(const EditorSession::WorldBuilder& build, const CellPlan& plan) {
  testing::HeadlessProgram run;
  run.program->StartUp();
  build(run.program->world());
  run.program->history().Clear();
  Editor& editor = run.program->editor();
  editor.OpenEditorScreen();
  const PlanReport report = RunCellPlan(editor, plan);
  const EditorState& state = run.program->editorState();
  return {BytesOf(run.program->world()), report, state.CursorX, state.CursorY, state.DomainViewOn, state.MarkedArea,
          run.program->history().UndoSteps()};
}

WorldBytes ByKeys(const EditorSession::WorldBuilder& build, const std::string& keys) {
  EditorSession session(build);
  session.Type(keys);
  EXPECT_EQ(session.Run(), 0);
  return BytesOf(session.World());
}

// Areas 8 x 8, 9 x 8 and 16 x 8 (ids 0 and 1) trade all their cells, and
// the keys that do it: one cell of each waits while the other is marked.
CellPlan TradeAreas() {
  CellPlan plan;
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 16; ++x) plan.cells.push_back(Area(x, y, x <= 8 ? 1 : 0));
  return plan;
}
std::string TradeAreasByKeys() {
  std::string keys = MovesFromStart(9, 1) + "a";
  int x = 9, y = 1;
  const auto b = [&](int toX, int toY) {
    keys += MovesBetween(x, y, toX, toY) + "b";
    x = toX;
    y = toY;
  };
  for (int cy = 1; cy <= 8; ++cy)
    for (int cx = 1; cx <= 8; ++cx)
      if (cx != 8 || cy != 8) b(cx, cy);
  keys += MovesBetween(x, y, 8, 8) + "aa";  // area 0 marked on its last cell
  x = 8, y = 8;
  for (int cy = 1; cy <= 8; ++cy)
    for (int cx = 9; cx <= 16; ++cx) b(cx, cy);
  keys += MovesBetween(x, y, 1, 1) + "aa";  // area 1 marked again
  x = 1, y = 1;
  b(8, 8);
  return keys;
}

// The plain world with area 12 (x 33..40, y 9..16) given to area 13.
void BuildWorldWithoutArea12(WorldImage& world) {
  BuildPlainWorld(world);
  for (int y = 9; y <= 16; ++y)
    for (int x = 33; x <= 40; ++x) testing::SetArea(world, x, y, 13);
}
// A second keep, with no records, at (38, 21), in the first keep's area.
void BuildTwoKeepsWorld(WorldImage& world) {
  BuildKeepWorld(world);
  SetCell(world, 38, 21, 0x07);
}
// A keep on the protected cell (24, 22).
void BuildProtectedKeepWorld(WorldImage& world) {
  BuildPlainWorld(world);
  SetCell(world, 24, 22, 0x07);
}

struct PlanCase {
  const char* name;
  EditorSession::WorldBuilder build;
  CellPlan plan;
  std::string keys;  // the plain keys that leave the same world, from the start cell
  std::vector<Refused> refused;
};

TEST(CellPlan, EachPlanLeavesTheWorldOfItsKeysAndNamesWhatTheyCouldNotDo) {
  using P = PlanRefusal;
  const PlanCase cases[] = {
      {"terrain and objects, in row order; a walk left types no k", BuildKeepWorld,
       Plan({Cell(30, 30, 0x22), Cell(31, 30, 0x05), Cell(25, 25, 0x1F), Cell(10, 37, 0x0C)}),
       MovesFromStart(25, 25) + "1" + MovesBetween(25, 25, 30, 30) + "e2Mc" + MovesBetween(31, 30, 10, 37) + "s",
       {}},
      {"k moves the cursor left, and the next cell is walked to from there", BuildKeepWorld,
       Plan({Cell(30, 30, 0x08), Cell(31, 30, 0x09), Cell(32, 30, 0x18), Cell(33, 30, 0x08)}),
       MovesFromStart(30, 30) + "kMMnMkM1Mk", {}},
      {"a keep moved within its domain takes its records along", BuildKeepWorld,
       Plan({Cell(kKeepX, kKeepY, 0x0F), Cell(38, 21, 0x17)}, {{At(kKeepX, kKeepY), At(38, 21)}}),
       MovesFromStart(kKeepX, kKeepY) + "G" + MovesBetween(kKeepX, kKeepY, 38, 21) + "G", {}},
      {"a move's target with no wish of its own is wished the stronghold", BuildKeepWorld,
       Plan({}, {{At(kKeepX, kKeepY), At(38, 21)}}),
       MovesFromStart(kKeepX, kKeepY) + "G" + MovesBetween(kKeepX, kKeepY, 38, 21) + "G", {}},
      {"a keep moved out of its domain stays", BuildKeepWorld,
       Plan({Cell(kKeepX, kKeepY, 0x0F), Cell(41, 20, 0x17)}, {{At(kKeepX, kKeepY), At(41, 20)}}), "",
       {{kKeepX, kKeepY, P::OutOfDomain}, {41, 20, P::OutOfDomain}}},
      {"a move waits for its target to come free", BuildTwoKeepsWorld,
       Plan({Cell(kKeepX, kKeepY, 0x0F), Cell(38, 21, 0x17), Cell(37, 21, 0x07)},
            {{At(kKeepX, kKeepY), At(38, 21)}, {At(38, 21), At(37, 21)}}),
       MovesFromStart(38, 21) + "GKG" + MovesBetween(37, 21, kKeepX, kKeepY) + "G" +
           MovesBetween(kKeepX, kKeepY, 38, 21) + "G",
       {}},
      {"a move onto a keep that stays", BuildTwoKeepsWorld,
       Plan({Cell(kKeepX, kKeepY, 0x0F), Cell(38, 21, 0x17)}, {{At(kKeepX, kKeepY), At(38, 21)}}), "",
       {{38, 21, P::StrongholdInTheWay}, {kKeepX, kKeepY, P::StrongholdInTheWay}}},
      {"a keep on a protected cell is not picked up", BuildProtectedKeepWorld,
       Plan({Cell(24, 22, 0x0F), Cell(23, 22, 0x07)}, {{At(24, 22), At(23, 22)}}), "",
       {{24, 22, P::ProtectedStronghold}, {23, 22, P::ProtectedStronghold}}},
      {"a move from a cell that holds no stronghold", BuildKeepWorld,
       Plan({Cell(31, 30, 0x07)}, {{At(30, 30), At(31, 30)}}), "", {{31, 30, P::NoStrongholdToMove}}},
      {"protected cells, a keep, and what no key makes", BuildKeepWorld,
       Plan({Cell(22, 37, 0x02), Cell(13, 41, 0x1F), Cell(kKeepX, kKeepY, 0x02), Cell(30, 30, 0x07),
             Cell(31, 30, 0x0E), Cell(32, 30, 0xEF), Cell(33, 30, 0xF2), Cell(34, 30, 0x11), Cell(35, 30, 0x1E)}),
       MovesFromStart(33, 30) + "e",
       {{kKeepX, kKeepY, P::Stronghold},
        {30, 30, P::NoTerrainKey},
        {31, 30, P::NoTerrainKey},
        {32, 30, P::NoObjectKey},
        {33, 30, P::NoObjectKey},
        {34, 30, P::NoTerrainKey},
        {35, 30, P::NoTerrainKey},
        {22, 37, P::ProtectedCell},
        {13, 41, P::ProtectedCell}}},
      {"two areas trade all their cells", BuildPlainWorld, TradeAreas(), TradeAreasByKeys(), {}},
      {"a cell moved into an area and one into an area with no cell left", BuildWorldWithoutArea12,
       Plan({Area(5, 5, 9), Area(60, 60, 12)}), MovesFromStart(9, 9) + "a" + MovesBetween(9, 9, 5, 5) + "b",
       {{60, 60, P::NoCellToMark}}},
      {"areas, a move and an edit, in that order", BuildKeepWorld,
       Plan({Area(41, 20, 20), Cell(kKeepX, kKeepY, 0x0F), Cell(41, 20, 0x17), Cell(41, 21, 0x04)},
            {{At(kKeepX, kKeepY), At(41, 20)}}),
       MovesFromStart(kKeepX, kKeepY) + "aMbKGMGPi", {}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WorldBytes keys = ByKeys(c.build, c.keys);
    for (const Outcome& run : {InsidePass(c.build, c.plan), BetweenPasses(c.build, c.plan)}) {
      EXPECT_TRUE(run.report.ran);
      EXPECT_TRUE(run.world.map == keys.map);
      EXPECT_TRUE(run.world.areas == keys.areas);
      EXPECT_TRUE(run.world.records == keys.records);
      std::vector<Refused> want = c.refused, got = RefusalsOf(run.report);
      const auto rowOrder = [](const Refused& a, const Refused& b) { return CellIndex(a.x, a.y) < CellIndex(b.x, b.y); };
      std::sort(want.begin(), want.end(), rowOrder);
      EXPECT_EQ(got, want);
      // The editor is left as the user left it.
      EXPECT_EQ(run.cursorX, 22);
      EXPECT_EQ(run.cursorY, 37);
      EXPECT_FALSE(run.domainViewOn);
    }
  }
}

// The keep world with (30, 30) made Forest with Dragons and (31, 30) Village.
CellPlan TwoEdits() { return Plan({Cell(30, 30, 0x22), Cell(31, 30, 0x05)}); }

TEST(CellPlan, APlanIsOneUndoStepInsideThePassThatRunsIt) {
  const WorldBytes start = ByKeys(BuildKeepWorld, ""), edited = ByKeys(BuildKeepWorld, "Md");
  const WorldBytes planned = InsidePass(BuildKeepWorld, TwoEdits(), "Md").world;
  ASSERT_NE(planned, edited);
  const Outcome steps = InsidePass(BuildKeepWorld, TwoEdits(), "Md");
  EXPECT_EQ(steps.undoSteps, 2u) << "the d and the plan";
  EXPECT_EQ(InsidePass(BuildKeepWorld, TwoEdits(), "Md", U).world, edited);
  EXPECT_EQ(InsidePass(BuildKeepWorld, TwoEdits(), "Md", U + U).world, start);
  EXPECT_EQ(InsidePass(BuildKeepWorld, TwoEdits(), "Md", U + R).world, planned);
  // The pass goes on with its own key: the keys after it act as ever.
  const Outcome after = InsidePass(BuildKeepWorld, TwoEdits(), "", "Mn");
  EXPECT_EQ(after.cursorX, 23);
  EXPECT_EQ(after.world.map[CellIndex(23, 37) - 1], 0x09);
}

TEST(CellPlan, NothingIsTypedWhileAStrongholdIsCarried) {
  const Outcome carrying = InsidePass(BuildKeepWorld, TwoEdits(), MovesFromStart(kKeepX, kKeepY) + "GK", "G");
  EXPECT_FALSE(carrying.report.ran);
  EXPECT_EQ(carrying.world, ByKeys(BuildKeepWorld, MovesFromStart(kKeepX, kKeepY) + "GKG"));
}

TEST(CellPlan, TheDomainViewTheCursorAndThePaintKeyAreLeftAsTheUserLeftThem) {
  // The view on, the start cell's area marked, the cursor moved on into
  // another area; the plan marks areas 0 and 1 for its trade.
  const Outcome on = InsidePass(BuildPlainWorld, TradeAreas(), "aMMMP");
  EXPECT_EQ(on.world, ByKeys(BuildPlainWorld, TradeAreasByKeys()));
  EXPECT_TRUE(on.domainViewOn);
  EXPECT_EQ(on.markedArea, PlainArea(22, 37));
  EXPECT_EQ(on.cursorX, 25);
  EXPECT_EQ(on.cursorY, 38);
  // "b" after the plan moves a cell into the area the user marked.
  const Outcome b = InsidePass(BuildPlainWorld, TradeAreas(), "aMMMP", "b");
  EXPECT_EQ(b.world.areas[CellIndex(25, 38) - 1], PlainArea(22, 37));

  // A terrain key of the plan is no paint key: a stroke after it paints "d".
  EditorSession session(BuildKeepWorld);
  PlanKey key(session.run.program->editor(), TwoEdits());
  session.run.program->editor().playKey = &key;
  session.Type("d").Press(kPlayScanCode);
  session.Script("{Click R " + std::to_string(7 * 24 - 4) + "," + std::to_string(7 * 37 - 4) + "}");
  EXPECT_EQ(session.Run(), 0);
  EXPECT_EQ(testing::CellAt(session.World(), 24, 37), 0x00);
}

TEST(CellPlan, EveryCellItChangedIsDrawnAsItNowIs) {
  // "k" leaves its cell with its former tile, and the cursor walks back from
  // (29, 30) without crossing it; the plan draws it anew.
  EditorSession session(BuildKeepWorld);
  PlanKey key(session.run.program->editor(), Plan({Cell(30, 30, 0x08)}));
  session.run.program->editor().playKey = &key;
  session.Press(kPlayScanCode);
  EXPECT_EQ(session.Run(), 0);
  EXPECT_TRUE(testing::ImageAt(session.Screen(), 7 * 30 - 7, 7 * 30 - 7, session.run.program->tiles().TileImage(9)));
}

// A map asked of a world becomes the wishes and moves that make it.
TEST(CellPlan, PlanTowardsAWorldMatchesKeepsGoneWithKeepsNew) {
  WorldImage world;
  BuildTwoKeepsWorld(world);
  std::vector<std::uint8_t> cells(world.MapGrid.Data(), world.MapGrid.Data() + kMapCells), areas;
  for (int i = 1; i <= kMapCells; ++i) areas.push_back(AreaIdOf(world.AreaLayer[i]));
  EXPECT_TRUE(PlanTowards(world, cells, areas).cells.empty());
  // The keep with Wolves to (44, 20), outside its area; the one without to
  // (36, 20): each matched with the one of its own cell byte.
  cells[CellIndex(kKeepX, kKeepY) - 1] = 0x0F;
  cells[CellIndex(38, 21) - 1] = 0x0F;
  cells[CellIndex(44, 20) - 1] = 0x17;
  cells[CellIndex(36, 20) - 1] = 0x07;
  areas[CellIndex(1, 1) - 1] = 5;
  const CellPlan plan = PlanTowards(world, cells, areas);
  EXPECT_EQ(plan.cells.size(), 5u);
  ASSERT_EQ(plan.moves.size(), 2u);
  EXPECT_EQ(plan.moves[0].from.x, 38);
  EXPECT_EQ(plan.moves[0].to.x, 36);
  EXPECT_EQ(plan.moves[1].from.x, kKeepX);
  EXPECT_EQ(plan.moves[1].to.x, 44);
}

}  // namespace
}  // namespace tharn
