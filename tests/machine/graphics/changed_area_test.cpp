#include "machine/graphics/changed_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace tharn {
namespace {

std::vector<ScreenRect> RectsOf(const ChangedArea& area) { return {area.Rects().begin(), area.Rects().end()}; }

TEST(ChangedArea, EmptyRectanglesAddNothing) {
  ChangedArea area;
  area.Add({5, 5, 0, 3});
  area.Add({5, 5, 3, -1});
  EXPECT_TRUE(area.Empty());
}

// A rectangle that joins two others makes all three one.
TEST(ChangedArea, AJoinThatReachesAnotherRectangleTakesItToo) {
  ChangedArea area;
  area.Add({0, 0, 10, 10});
  area.Add({100, 0, 10, 10});
  ASSERT_EQ(area.Rects().size(), 2u);
  area.Add({5, 0, 100, 2});
  EXPECT_EQ(RectsOf(area), (std::vector<ScreenRect>{{0, 0, 110, 10}}));
}

// Past the limit a new rectangle joins the one it grows least, and every
// rectangle added stays covered.
TEST(ChangedArea, TooManyRectanglesJoinWhereTheyGrowLeast) {
  ChangedArea area;
  std::vector<ScreenRect> added;
  for (std::size_t k = 0; k < ChangedArea::kMostRects; ++k) added.push_back({static_cast<int>(k) * 40, 0, 2, 2});
  added.push_back({40 * 3 + 10, 30, 2, 2});  // nearest to the fourth
  for (const ScreenRect& rect : added) area.Add(rect);
  ASSERT_EQ(area.Rects().size(), ChangedArea::kMostRects);
  bool joined = false;
  for (const ScreenRect& rect : area.Rects()) joined |= rect == ScreenRect{120, 0, 12, 32};
  EXPECT_TRUE(joined);
  for (const ScreenRect& rect : added) {
    bool covered = false;
    for (const ScreenRect& held : area.Rects()) covered |= Union(held, rect) == held;
    EXPECT_TRUE(covered) << rect.x << "," << rect.y;
  }
}

}  // namespace
}  // namespace tharn
