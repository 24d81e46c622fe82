// F2 and the map's views: object marks and domain borders over the map, as
// `tharnwold render` draws them, the problems view, each with its caption
// below the map, and back to the original picture exactly; the picture the
// editor draws underneath, and the world, stay as they are.
#include "drawing/map_views.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli/render_command.h"
#include "support/editor_session.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::EditorSession;
using testing::SetCell;

constexpr std::uint8_t kF1 = 59, kF2 = 60;

bool InCell(int px, int py, int x, int y) { return px / 7 + 1 == x && py / 7 + 1 == y; }
// Where a view's caption goes: below the map, right of the status boxes.
bool InCaption(int px, int py) { return px >= 278 && py >= 432; }

// The demo world in the editor after `views` presses of F2: the map region
// of the screen as seen equals the rendered map of that view, and page 0 the
// plain rendered map, everywhere but in the cursor's cell.
TEST(MapViews, EachViewShowsWhatRenderDrawsOverTheSameMap) {
  struct Case {
    int views;
    bool objects, borders;
  };
  for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{4, false, false}}) {
    testing::WorldSession session;
    session.PutDemoWorld();
    session.Type("l\rE");
    for (int k = 0; k < c.views; ++k) session.run.host.Press(kF2);
    Page page0{};
    const int keys = 3 + c.views;
    Page seen{};
    session.When(keys, [&](const Page& shown) {
      seen = shown;
      page0 = session.run.program->machine().graph.PagePixels(0);
    });
    session.Type("\x1bq");
    ASSERT_TRUE(session.RunToQuit());

    MapPicture picture;
    picture.objects = c.objects;
    picture.borders = c.borders;
    const std::vector<std::uint8_t> view = RenderMap(session.posix, session.World(), picture);
    const std::vector<std::uint8_t> plain = RenderMap(session.posix, session.World(), {});
    int differing = 0, underneath = 0, overlaid = 0;
    for (int y = 0; y < kMapPixelsHigh; ++y)
      for (int x = 0; x < kMapPixelsWide; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * kMapPixelsWide + x;
        overlaid += view[at] != plain[at];
        if (InCell(x, y, 22, 37)) continue;
        differing += view[at] != seen[y * kScreenWidth + x];
        underneath += plain[at] != page0[y * kScreenWidth + x];
      }
    EXPECT_EQ(differing, 0) << c.views;
    EXPECT_EQ(underneath, 0) << c.views;
    EXPECT_EQ(overlaid > 0, c.objects || c.borders) << c.views;
    // Off the map nothing changes but the caption of a view, which each view has.
    int captioned = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        if (x < kMapPixelsWide && y < kMapPixelsHigh) continue;
        if (InCaption(x, y)) {
          captioned += seen[y * kScreenWidth + x] != page0[y * kScreenWidth + x];
          continue;
        }
        ASSERT_EQ(seen[y * kScreenWidth + x], page0[y * kScreenWidth + x]) << x << "," << y;
      }
    EXPECT_EQ(captioned > 0, c.objects || c.borders) << c.views;
  }
}

// The fifteen objects on Plains in a row from (10, 10), and a Forest with no
// object at (30, 10).
void BuildObjectWorld(WorldImage& world) {
  testing::BuildPlainWorld(world);
  for (int object = 1; object <= 15; ++object) SetCell(world, 9 + object, 10, static_cast<std::uint8_t>(16 * object + 15));
  SetCell(world, 30, 10, 0x02);
}

TEST(MapViews, MarksTellTheFifteenObjectsApartAndChangeNothingElse) {
  EditorSession session(BuildObjectWorld);
  session.Press(kF2);
  session.Run();
  const Page& page0 = session.Screen();
  Page seen{};
  session.run.program->machine().graph.SeenPixels(seen);
  std::set<std::uint64_t> marks;  // a mark's nine colours, four bits each
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int cx = x / 7 + 1, cy = y / 7 + 1, c = x % 7, r = y % 7;
      const bool inMark = x < kMapPixelsWide && cy == 10 && cx >= 10 && cx <= 24 && c >= 1 && c <= 5 && r >= 1 && r <= 5;
      if (InCaption(x, y)) continue;
      if (!inMark) {
        ASSERT_EQ(seen[y * kScreenWidth + x], page0[y * kScreenWidth + x]) << x << "," << y;
      } else if (c == 1 || c == 5 || r == 1 || r == 5) {
        ASSERT_EQ(seen[y * kScreenWidth + x], 0) << "the frame is black at " << x << "," << y;
      }
    }
  for (int object = 1; object <= 15; ++object) {
    std::uint64_t mark = 0;
    for (int r = 2; r <= 4; ++r)
      for (int c = 2; c <= 4; ++c) mark = mark << 4 | seen[(9 * 7 + r) * kScreenWidth + (8 + object) * 7 + c];
    marks.insert(mark);
  }
  EXPECT_EQ(marks.size(), 15u);
}

// What a script leaves: the world and the screen as seen.
struct Outcome {
  std::vector<std::uint8_t> map, areas;
  Page seen;
};
Outcome After(const std::string& script, std::uint8_t view) {
  EditorSession session(BuildObjectWorld);
  std::string s = script;
  for (std::size_t at; (at = s.find('#')) != std::string::npos;) s.replace(at, 1, view == kF2 ? "{F2}" : "{F1}");
  session.Script(s);
  session.Run();
  const WorldImage& world = session.World();
  return {{world.MapGrid.Data(), world.MapGrid.Data() + kMapCells},
          {world.AreaLayer.Data(), world.AreaLayer.Data() + kAreaBytes},
          session.run.host.Shown()};
}

// With each F2 in place of an F1 (which does nothing in the editor), the
// fourth F2 gives the original picture exactly, whatever was done between
// the steps; no view changes a byte of the world.
TEST(MapViews, TheFourthStepIsTheOriginalPictureExactly) {
  // Joined with append: GCC 12's -O3 takes "#" + a string for an overlap.
  const std::string scripts[] = {
      "####",
      std::string("#").append(testing::MovesFromStart(12, 10)).append("0MM#{Left}u##"),
      std::string("#a#b").append(testing::MovesFromStart(11, 11)).append("b{Up}#{Ctrl+z}#"),
      "#d{Drag R 80,60 120,60}#{Click 200,200}##",
  };
  for (const std::string& script : scripts) {
    const Outcome f2 = After(script, kF2), f1 = After(script, kF1);
    EXPECT_EQ(f2.map, f1.map) << script;
    EXPECT_EQ(f2.areas, f1.areas) << script;
    EXPECT_TRUE(f2.seen == f1.seen) << script << ": the pictures differ";
  }
}

// The marks follow the world at the end of each pass: an object taken away
// takes its mark; the next view shows the borders of a cell moved to
// another domain.
TEST(MapViews, TheViewsFollowTheEdits) {
  {
    EditorSession session(BuildObjectWorld);
    session.Press(kF2).Type(testing::MovesFromStart(12, 10) + "0M");
    session.Run();
    Page seen;
    session.run.program->machine().graph.SeenPixels(seen);
    EXPECT_EQ(seen[(9 * 7 + 3) * kScreenWidth + 11 * 7 + 3], session.Pixel(11 * 7 + 3, 9 * 7 + 3));
    EXPECT_NE(seen[(9 * 7 + 3) * kScreenWidth + 12 * 7 + 3], session.Pixel(12 * 7 + 3, 9 * 7 + 3));
  }
  // Area 0 marked; (10, 10) of area 9 moved into it, or not; the cursor moves on.
  for (const bool moved : {false, true}) {
    EditorSession session(BuildObjectWorld);
    session.Type(testing::MovesFromStart(2, 2) + "a" + testing::MovesBetween(2, 2, 10, 10) + (moved ? "b" : "") + "M");
    session.Press(kF2).Press(kF2);
    session.Run();
    Page seen;
    session.run.program->machine().graph.SeenPixels(seen);
    // (9, 10) and (10, 10) lie in one domain until the move.
    EXPECT_EQ(seen[(9 * 7 + 3) * kScreenWidth + 9 * 7 - 1] == kBorderColour, moved);
  }
}

}  // namespace
}  // namespace tharn
