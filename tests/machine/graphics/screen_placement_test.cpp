// Where the screen lies in a window: the box at any factor and at whole
// ones, the screen pixel under a window pixel, and the size a window opens
// at on the desktops people have.
#include "machine/graphics/screen_placement.h"

#include <gtest/gtest.h>

namespace tharn {
namespace {

struct PlacementCase {
  int width, height;
  ScreenFit fit;
  ScreenPlacement box;
  int wholeFactor;
};

TEST(ScreenPlacement, TheLargestBoxAtFourToThreeInTheMiddle) {
  const PlacementCase cases[] = {
      {640, 480, ScreenFit::Any, {0, 0, 640, 480}, 1},
      {1366, 768, ScreenFit::Any, {171, 0, 1024, 768}, 0},  // the laptop's full screen fills its height
      {1366, 768, ScreenFit::Whole, {363, 144, 640, 480}, 1},
      {921, 691, ScreenFit::Any, {0, 0, 921, 691}, 0},      // the window the laptop opens, filled
      {1280, 1024, ScreenFit::Any, {0, 32, 1280, 960}, 2},  // 5:4: the width decides
      {1920, 1080, ScreenFit::Any, {240, 0, 1440, 1080}, 0},
      {1920, 1080, ScreenFit::Whole, {320, 60, 1280, 960}, 2},
      {2560, 1440, ScreenFit::Whole, {320, 0, 1920, 1440}, 3},
      {1080, 1920, ScreenFit::Any, {0, 555, 1080, 810}, 0},  // a screen on its side
      {1400, 1000, ScreenFit::Whole, {60, 20, 1280, 960}, 2},
      {1279, 2000, ScreenFit::Whole, {319, 760, 640, 480}, 1},
      // Smaller than the screen: the screen at its own size, cut.
      {600, 400, ScreenFit::Any, {-20, -40, 640, 480}, 1},
      {600, 400, ScreenFit::Whole, {-20, -40, 640, 480}, 1},
  };
  for (const PlacementCase& c : cases) {
    const ScreenPlacement got = PlaceScreen(c.width, c.height, c.fit);
    EXPECT_EQ(got, c.box) << c.width << "x" << c.height << " fit " << static_cast<int>(c.fit) << ": " << got.left
                          << "," << got.top << " " << got.width << "x" << got.height;
    EXPECT_EQ(got.WholeFactor(), c.wholeFactor) << c.width << "x" << c.height;
  }
}

// A window opened at a box's size shows that box with no black beside it.
TEST(ScreenPlacement, ATargetTheSizeOfABoxGetsThatBox) {
  for (int height = 480; height <= 2200; ++height) {
    const ScreenPlacement box = PlaceScreen(4000, height, ScreenFit::Any);
    ASSERT_EQ(box.height, height);
    ASSERT_EQ(PlaceScreen(box.width, box.height, ScreenFit::Any), (ScreenPlacement{0, 0, box.width, box.height}))
        << height;
  }
}

struct PointCase {
  int at;
  int screen;
};

// The pixel under a window pixel's middle; before and past the box, the
// screen's edge just outside it.
TEST(ScreenPlacement, AWindowPixelShowsTheScreenPixelUnderItsMiddle) {
  const ScreenPlacement laptop{171, 0, 1024, 768};  // 1.6 window pixels a screen pixel
  const PointCase across[] = {{0, -1}, {170, -1}, {171, 0}, {172, 0}, {173, 1}, {171 + 8, 5}, {171 + 7, 4},
                              {171 + 1023, 639}, {171 + 1024, 640}, {1365, 640}};
  for (const PointCase& c : across) EXPECT_EQ(ScreenColumnOf(laptop, c.at), c.screen) << "x " << c.at;
  const PointCase down[] = {{-5, -1}, {0, 0}, {1, 0}, {2, 1}, {767, 479}, {768, 480}};
  for (const PointCase& c : down) EXPECT_EQ(ScreenRowOf(laptop, c.at), c.screen) << "y " << c.at;
  // At a whole factor, each screen pixel is its square of window pixels.
  const ScreenPlacement whole{60, 20, 1280, 960};
  for (int x = 60; x < 60 + 1280; ++x) ASSERT_EQ(ScreenColumnOf(whole, x), (x - 60) / 2) << x;
}

struct OpeningCase {
  int usableWidth, usableHeight, scale;
  ScreenFit fit;
  WindowSize size;
};

TEST(ScreenPlacement, TheWindowOpensAsLargeAsTheDesktopAllows) {
  const OpeningCase cases[] = {
      {1366, 768, 0, ScreenFit::Any, {921, 691}},     // 90% of the laptop's height
      {1366, 740, 0, ScreenFit::Any, {888, 666}},     // less a panel
      {1920, 1050, 0, ScreenFit::Any, {1260, 945}},
      {1280, 1024, 0, ScreenFit::Any, {1228, 921}},
      {3840, 2160, 0, ScreenFit::Any, {2592, 1944}},
      {1080, 1920, 0, ScreenFit::Any, {1080, 810}},   // the width decides
      {1366, 768, 0, ScreenFit::Whole, {640, 480}},   // whole factors: as the desktop allows them
      {1920, 1050, 0, ScreenFit::Whole, {1280, 960}},
      {800, 500, 0, ScreenFit::Any, {640, 480}},      // never smaller than the screen
      {1366, 768, 2, ScreenFit::Any, {1280, 960}},    // --scale N: N times, whatever the desktop
      {1366, 768, 3, ScreenFit::Whole, {1920, 1440}},
  };
  for (const OpeningCase& c : cases) {
    const WindowSize got = OpeningWindowSize(c.usableWidth, c.usableHeight, c.scale, c.fit);
    EXPECT_EQ(got, c.size) << c.usableWidth << "x" << c.usableHeight << " scale " << c.scale << ": " << got.width
                           << "x" << got.height;
  }
}

}  // namespace
}  // namespace tharn
