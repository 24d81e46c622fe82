// Tab in the problems view: from finding to finding in row order by the
// arrow keys' own passes, the short description where "OUT OF DOMAIN !!"
// stands until the next key, the whole one in the title; and Tab elsewhere
// doing nothing, as it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/editor_session.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

using testing::EditorSession;

constexpr std::uint8_t kF2 = 60;
constexpr int kMessageX = 340, kMessageY = 459;

struct Stop {
  int x, y;
  std::string title;
  Page seen;
};

// The findings world in the problems view, and what each wait after the
// first `views` F2s and `keys` shows.
std::vector<Stop> Walk(const std::string& keys, int views = 3, EditorSession::WorldBuilder build = testing::BuildFindingsWorld) {
  EditorSession session(std::move(build));
  std::vector<Stop> stops;
  session.watcher = [&](int handed, const Page& shown) {
    if (handed > views + 1) stops.push_back({session.State().CursorX, session.State().CursorY, session.run.host.Title(), shown});
  };
  for (int k = 0; k < views; ++k) session.Press(kF2);
  session.Script(keys);
  session.Run();
  return stops;
}

TEST(FindingWalk, TabGoesFromFindingToFindingInRowOrderAndRoundAgain) {
  const std::vector<Stop> stops = Walk("{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}");
  ASSERT_GE(stops.size(), 8u);
  // The first is the one on the cursor's own cell, then on from it, past the
  // last to the first.
  const std::pair<int, int> path[] = {{22, 37}, {3, 4}, {5, 5}, {48, 19}, {40, 20}, {10, 30}, {22, 37}, {3, 4}};
  const char* titles[] = {
      ("X = 21, Y = 36: no-record: Keep (Shimeril) is named by no stronghold record; it stands on a protected "
       "cell, which G leaves alone"),
      "X = 2, Y = 3: named-twice: Citadel (The) is named by stronghold records 4 and 10: G moves record 4 alone",
      "X = 4, Y = 4: domain-in-pieces: Domain 9 (Weird) lies in 2 pieces: 1 cell apart from its largest",
      "X = 47, Y = 18: object-no-key: Moon ring on Forest (Gorgrath)",
      "X = 39, Y = 19: no-record: Keep (Dodrak) is named by no stronghold record",
      "X = 9, Y = 29: stray-match: Keep (Ithril)",
      "X = 21, Y = 36: no-record",
      "X = 2, Y = 3: named-twice",
  };
  const char* shorts[] = {"NO RECORD", "NAMED TWICE !!", "DOMAIN IN PIECES", "OBJECT NO KEY",
                          "NO RECORD !!", "STRAY MATCH !!", "NO RECORD", "NAMED TWICE !!"};
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(std::pair(stops[k].x, stops[k].y), path[k]) << "Tab " << k + 1;
    EXPECT_NE(stops[k].title.find(std::string(" - ") + titles[k]), std::string::npos) << stops[k].title;
    EXPECT_TRUE(testing::TextShown(stops[k].seen, kMessageX, kMessageY, shorts[k], 13)) << "Tab " << k + 1;
  }
}

// The next key takes the description away, from the screen and the title;
// only Tab goes on to the next finding from it. A finding shown and then
// left starts the search from the cursor again.
TEST(FindingWalk, TheDescriptionStandsUntilTheNextKey) {
  const std::vector<Stop> stops = Walk("{Tab}{Tab}M{Tab}");
  ASSERT_GE(stops.size(), 3u);
  EXPECT_EQ(std::pair(stops[2].x, stops[2].y), std::pair(4, 4));
  EXPECT_EQ(stops[2].title.find(" - X = "), std::string::npos) << stops[2].title;
  EXPECT_TRUE(testing::TextShown(stops[2].seen, kMessageX, kMessageY, std::string(16, ' '), 13));
  // From (4, 4) the next finding at or after the cursor is (5, 5).
  EXPECT_EQ(std::pair(stops[3].x, stops[3].y), std::pair(5, 5));
}

// The moves are the arrow keys' passes, with all their rules: no move edits
// a cell ("K" is no SnowHall key) or makes an undo step, and a carried
// stronghold goes along, to be dropped where Tab led, or refused there.
TEST(FindingWalk, TheMovesAreTheArrowKeysOwnPasses) {
  EditorSession session(testing::BuildFindingsWorld);
  session.Press(kF2).Press(kF2).Press(kF2);
  session.Script("{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}");  // to (10, 30)
  session.Run();
  WorldImage expected;
  testing::BuildFindingsWorld(expected);
  EXPECT_TRUE(std::equal(expected.MapGrid.Data(), expected.MapGrid.Data() + kMapCells, session.World().MapGrid.Data()));
  EXPECT_EQ(session.run.program->history().UndoSteps(), 0u);
  EXPECT_EQ(session.State().CursorX, 10);
  EXPECT_EQ(session.State().CursorY, 30);

  // The citadel of (3, 4) picked up (the key after G stands in for it, as
  // always), Tab to the next finding, (5, 5), which lies in another domain:
  // the drop is refused there with the message, as the keys would have it.
  EditorSession carry(testing::BuildFindingsWorld);
  carry.Press(kF2).Press(kF2).Press(kF2);
  carry.Type(testing::MovesFromStart(3, 4) + "G");
  carry.Script("{Tab}{Tab}GM");
  carry.Run();
  EXPECT_EQ(testing::CellAt(carry.World(), 3, 4), 0x01);
  EXPECT_EQ(testing::CellAt(carry.World(), 5, 5), 0x0F);
  EXPECT_FALSE(carry.State().Carrying);
  EXPECT_EQ(carry.State().CursorX, 6) << "the cursor went to (5, 5) and on";
  EXPECT_EQ(carry.State().CursorY, 5);
}

// Before, Tab did nothing in the editor; it still does outside the problems
// view, and so does Ctrl+I, which gives the same character. With no finding
// at all it does nothing in the view either.
TEST(FindingWalk, TabElsewhereOrWithoutFindingsDoesNothing) {
  for (const int views : {0, 1, 2, 4}) {
    const std::vector<Stop> tabbed = Walk("M{Tab}{Ctrl+i}", views), plain = Walk("M", views);
    ASSERT_GE(tabbed.size(), 3u);
    EXPECT_EQ(std::pair(tabbed[2].x, tabbed[2].y), std::pair(23, 37)) << views;
    EXPECT_TRUE(tabbed[2].seen == plain[0].seen) << views << " views: the screen changed";
    EXPECT_EQ(tabbed[2].title, plain[0].title);
  }
  const std::vector<Stop> ctrlI = Walk("{Ctrl+i}");
  ASSERT_FALSE(ctrlI.empty());
  EXPECT_EQ(std::pair(ctrlI[0].x, ctrlI[0].y), std::pair(22, 37));
  EXPECT_NE(ctrlI[0].title.find(" - X = 21, Y = 36: no-record"), std::string::npos) << "Ctrl+I is Tab";

  const std::vector<Stop> none = Walk("{Tab}", 3, testing::BuildPlainWorld);
  ASSERT_FALSE(none.empty());
  EXPECT_EQ(std::pair(none[0].x, none[0].y), std::pair(22, 37));
  EXPECT_EQ(none[0].title.find(" - X = "), std::string::npos);
}

}  // namespace
}  // namespace tharn
