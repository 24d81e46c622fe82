// The undo history beside the files: a load starts it afresh, a failed load
// and a save keep it, and the title's "*" follows undo and redo.
#include "session/world_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/editor_session.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::WorldSession;

const std::string U = "\x1a";  // Ctrl+Z
const std::string R = "\x19";  // Ctrl+Y
constexpr const char* kBare = "MAP EDITOR FOR THARNWOLD";
// In the demo world (23, 37) holds Downs with an object: "d" makes it Mountains.
const std::string kEdit = "emd";

struct HistoryCase {
  const char* name;
  std::string keys;  // after the demo world's l1.sna is loaded
  std::size_t undoSteps;
  std::size_t redoSteps;
};

TEST(WorldHistoryAndFiles, LoadsStartItAfreshFailuresAndSavesKeepIt) {
  const HistoryCase cases[] = {
      {"an edit", kEdit + "\x1b", 1, 0},
      {"an edit undone", kEdit + U + "\x1b", 0, 1},
      {"a load", kEdit + U + "\x1bl\r", 0, 0},
      {"a load of the game executable", kEdit + "\x1bm\r", 0, 0},
      {"a failed load", kEdit + U + "\x1blnothing\r ", 0, 1},
      {"a save", kEdit + "\x1bs\r", 1, 0},
  };
  for (const HistoryCase& c : cases) {
    WorldSession session;
    session.PutDemoWorld().Type("l\r" + c.keys + "q");
    EXPECT_TRUE(session.RunToQuit()) << c.name;
    EXPECT_EQ(session.run.program->history().UndoSteps(), c.undoSteps) << c.name;
    EXPECT_EQ(session.run.program->history().RedoSteps(), c.redoSteps) << c.name;
  }
}

TEST(WorldHistoryAndFiles, UndoAfterASaveGoesBackBeyondIt) {
  WorldSession session;
  session.PutDemoWorld().Type("l\r" + kEdit + "\x1bs\re" + U + "\x1bq");
  ASSERT_TRUE(session.RunToQuit());
  WorldSession loaded;
  loaded.PutDemoWorld().Type("l\rq");
  ASSERT_TRUE(loaded.RunToQuit());
  // The save assembled block 1 for the file; the rest is the world as loaded.
  EXPECT_TRUE(session.World().MapGrid == loaded.World().MapGrid);
  EXPECT_TRUE(session.World().AreaLayer == loaded.World().AreaLayer);
  EXPECT_TRUE(session.World().RecordBlock == loaded.World().RecordBlock);
  EXPECT_EQ(session.run.host.Title(), std::string(kBare) + " - *l2.sna");
}

TEST(WorldHistoryAndFiles, TheTitlesStarFollowsUndoAndRedo) {
  WorldSession session;
  session.PutDemoWorld();
  const std::string clean = std::string(kBare) + " - l1.sna", edited = std::string(kBare) + " - *l1.sna";
  const struct {
    std::string keys;
    std::string title;
  } steps[] = {{"l\r", clean}, {kEdit, edited}, {U, clean}, {R, edited}, {U + "m3", edited}, {U, clean}};
  int handed = 0, checked = 0;
  for (const auto& step : steps) {
    handed += static_cast<int>(step.keys.size());
    session.Type(step.keys).When(handed, [&, title = step.title, at = handed](const Page&) {
      EXPECT_EQ(session.run.host.Title(), title) << "after " << at << " keys";
      ++checked;
    });
  }
  session.Type("\x1bq");
  EXPECT_TRUE(session.RunToQuit());
  EXPECT_EQ(checked, 6);
}

// A history over the plain world, and the bytes its steps undo.
struct Grouped {
  Grouped() {
    testing::BuildPlainWorld(world);
    history.Clear();
  }
  void Edit(int cell) { world.MapGrid[cell] ^= 0x10; }
  std::vector<int> Undo() {
    std::vector<int> cells;
    EXPECT_TRUE(history.Undo(cells));
    return cells;
  }
  WorldImage world;
  WorldHistory history{world};
};

TEST(WorldHistoryGroups, EverythingInAGroupIsOneStepAndNothingIsRecordedMeanwhile) {
  Grouped g;
  g.Edit(1);  // before the group: a step of its own
  {
    const WorldHistory::StepGroup group(g.history);
    EXPECT_EQ(g.history.UndoSteps(), 1u);
    g.Edit(2);
    EXPECT_FALSE(g.history.Record());
    g.Edit(3);
    std::vector<int> cells;
    EXPECT_FALSE(g.history.Undo(cells)) << "no undo while the action is under way";
    EXPECT_FALSE(g.history.Redo(cells));
    EXPECT_TRUE(g.history.Grouping());
  }
  EXPECT_FALSE(g.history.Grouping());
  EXPECT_EQ(g.history.UndoSteps(), 2u);
  EXPECT_EQ(g.Undo(), (std::vector<int>{2, 3}));
  EXPECT_EQ(g.Undo(), (std::vector<int>{1}));
}

TEST(WorldHistoryGroups, TheLastGroupToEndRecordsWhetherNestedOrOverlapping) {
  Grouped g;
  {
    const WorldHistory::StepGroup outer(g.history);
    g.Edit(1);
    {
      const WorldHistory::StepGroup inner(g.history);
      g.Edit(2);
    }
    EXPECT_EQ(g.history.UndoSteps(), 0u) << "the inner group's end records nothing";
    g.Edit(3);
  }
  EXPECT_EQ(g.history.UndoSteps(), 1u);
  EXPECT_EQ(g.Undo(), (std::vector<int>{1, 2, 3}));

  // A carry that outlasts the stroke it began in: one step, at its drop.
  Grouped h;
  std::optional<WorldHistory::StepGroup> stroke(std::in_place, h.history), carry;
  h.Edit(1);
  carry.emplace(h.history);
  h.Edit(2);
  stroke.reset();
  h.Edit(3);
  EXPECT_EQ(h.history.UndoSteps(), 0u);
  carry.reset();
  EXPECT_EQ(h.history.UndoSteps(), 1u);
  EXPECT_EQ(h.Undo(), (std::vector<int>{1, 2, 3}));
}

TEST(WorldHistoryGroups, AClearEndsEveryGroupOpen) {
  Grouped g;
  std::optional<WorldHistory::StepGroup> stale(std::in_place, g.history);
  g.Edit(1);
  g.history.Clear();  // a world loaded
  EXPECT_FALSE(g.history.Grouping());
  g.Edit(2);
  EXPECT_TRUE(g.history.Record());
  {
    const WorldHistory::StepGroup group(g.history);
    g.Edit(3);
  }
  stale.reset();  // ends quietly, and ends none of the groups after the Clear
  EXPECT_EQ(g.history.UndoSteps(), 2u);
  EXPECT_EQ(g.Undo(), (std::vector<int>{3}));
}

}  // namespace
}  // namespace tharn
