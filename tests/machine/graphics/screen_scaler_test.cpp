/*
 * Paints a patterned 640 by 480 page into buffers in memory and compares the result pixel by pixel
 * with a separate calculation. PaletteIn gives the colours in a target's format and PlaceScreen
 * the scale and offset for its size; both painting calls need the two results. The buffers start
 * out filled with kUntouched, which tells pixels left alone from painted ones.
 */
#include "machine/graphics/screen_scaler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tharn {
namespace {

constexpr std::uint8_t kUntouched = 0xA5;

// A surface in memory with rows padded past their pixels, so a write past a
// row's end shows.
struct MemorySurface {
  // Members are initialised in the order of their declaration: pitch sizes bytes, and target then
  // takes the buffer's address. A copied surface would still have its target pointing into the
  // first one's buffer.
  MemorySurface(int width, int height, int bytesPerPixel)
      : pitch(width * bytesPerPixel + 5), bytes(static_cast<std::size_t>(pitch) * height, kUntouched),
        target{bytes.data(), pitch, width, height, bytesPerPixel} {}
  std::uint32_t Pixel(int x, int y) const {
    const std::uint8_t* at = bytes.data() + y * pitch + x * target.bytesPerPixel;
    std::uint32_t value = 0;
    if (target.bytesPerPixel == 3) return at[0] | at[1] << 8 | at[2] << 16;  // little-endian machine
    std::memcpy(&value, at, target.bytesPerPixel);
    return value;
  }
  int pitch;
  std::vector<std::uint8_t> bytes;
  PixelTarget target;
};

Page PatternPage() {
  Page page;
  // Colours change every three pixels and move on by five per row, so a shifted row or column
  // shows: x = 7, y = 2 gives (2 + 10) % 16 = 12.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) page[y * kScreenWidth + x] = static_cast<std::uint8_t>((x / 3 + y * 5) % 16);
  return page;
}

struct FormatCase {
  const char* name;
  PixelFormat format;
  std::uint32_t white, lightBlue;
};

// After the bytes per pixel come the masks of red, green, blue and alpha. Light blue is 0x5555FF:
// RGB565 keeps five bits of its red, 85 >> 3 = 10, six of its green, 85 >> 2 = 21, and five of its
// blue, 31.
const FormatCase kFormats[] = {
    {"RGB565", {2, 0xF800, 0x07E0, 0x001F, 0}, 0xFFFF, (10 << 11) | (21 << 5) | 31},
    {"BGR24", {3, 0x0000FF, 0x00FF00, 0xFF0000, 0}, 0xFFFFFF, 0xFF5555},
    {"ARGB8888", {4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, 0xFFFFFFFF, 0xFF5555FF},
};

TEST(ScreenScaler, PaletteInTheTargetsFormat) {
  for (const FormatCase& c : kFormats) {
    const ColourPixels colours = PaletteIn(c.format);
    EXPECT_EQ(colours[15], c.white) << c.name;
    EXPECT_EQ(colours[9], c.lightBlue) << c.name;
    EXPECT_EQ(colours[0], c.format.alphaMask) << c.name;
  }
}

struct PlacementCase {
  int width, height;
  ScreenPlacement placement;
};

TEST(ScreenScaler, TheLargestWholeFactorInTheMiddle) {
  // The factor is the smaller of width / 640 and height / 480, rounded down but at least 1:
  // 2560x1440 gives min(4, 3) = 3 and left (2560 - 1920) / 2 = 320. A target smaller than the
  // screen gets negative offsets, which cut both sides equally.
  const PlacementCase cases[] = {
      {640, 480, {1, 0, 0}},      {1280, 960, {2, 0, 0}},     {1400, 1000, {2, 60, 20}},
      {1279, 2000, {1, 319, 760}}, {2560, 1440, {3, 320, 0}}, {600, 400, {1, -20, -40}},
  };
  for (const PlacementCase& c : cases) {
    const ScreenPlacement got = PlaceScreen(c.width, c.height);
    EXPECT_EQ(got.scale, c.placement.scale) << c.width << "x" << c.height;
    EXPECT_EQ(got.left, c.placement.left) << c.width << "x" << c.height;
    EXPECT_EQ(got.top, c.placement.top) << c.width << "x" << c.height;
  }
}

// Every pixel of the target: a screen pixel's colour where the scaled screen
// lies, black around it, and the padding after each row untouched.
TEST(ScreenScaler, WholeTargetIsTheScaledScreenLetterboxedInBlack) {
  const Page page = PatternPage();
  for (const FormatCase& c : kFormats) {
    MemorySurface surface(1400, 1000, c.format.bytesPerPixel);
    const ColourPixels colours = PaletteIn(c.format);
    const ScreenPlacement placement = PlaceScreen(1400, 1000);
    PaintWholeTarget(page, placement, colours, surface.target);
    for (int y = 0; y < 1000; ++y) {
      for (int x = 0; x < 1400; ++x) {
        // Target pixel 63, 25 shows screen pixel 1, 2. Outside the scaled screen sx and sy can be
        // out of range, and page is then not read.
        const int sx = (x - 60) / 2, sy = (y - 20) / 2;
        const bool inside = x >= 60 && x < 60 + 1280 && y >= 20 && y < 20 + 960;
        const std::uint32_t expected = inside ? colours[page[sy * kScreenWidth + sx]] : colours[0];
        ASSERT_EQ(surface.Pixel(x, y), expected) << c.name << " at " << x << "," << y;
      }
      for (int k = 1400 * c.format.bytesPerPixel; k < surface.pitch; ++k)
        ASSERT_EQ(surface.bytes[y * surface.pitch + k], kUntouched) << c.name << " row " << y;
    }
  }
}

struct AreaCase {
  int width, height;  // of the target
  ScreenRect area;
  ScreenRect painted;
};

// Only the scaled area is written, clipped to the target, and its place is
// what the caller hands the window system.
TEST(ScreenScaler, AnAreaPaintsOnlyItsScaledPixels) {
  const Page page = PatternPage();
  const PixelFormat format{3, 0x0000FF, 0x00FF00, 0xFF0000, 0};
  const ColourPixels colours = PaletteIn(format);
  // The area is scaled, moved by the placement, then clipped. {630, 470, 20, 20} at scale 3 would
  // run 60 pixels from 1890, but 30 fit before 1920. In 600x400 the placement is -20, -40, so {0,
  // 0, 30, 50} ends at 10, 10.
  const AreaCase cases[] = {
      {1920, 1440, {101, 53, 14, 1}, {303, 159, 42, 3}},       // scale 3
      {1920, 1440, {630, 470, 20, 20}, {1890, 1410, 30, 30}},  // past the screen's corner
      {600, 400, {0, 0, 30, 50}, {0, 0, 10, 10}},              // a target smaller than the screen
      {600, 400, {300, 200, 1, 1}, {280, 160, 1, 1}},
      {600, 400, {630, 470, 5, 5}, {0, 0, 0, 0}},              // wholly outside it
  };
  for (const AreaCase& c : cases) {
    MemorySurface surface(c.width, c.height, 3);
    const ScreenPlacement placement = PlaceScreen(c.width, c.height);
    const ScreenRect painted = PaintScreenArea(page, c.area, placement, colours, surface.target);
    EXPECT_EQ(painted, c.painted) << c.area.x << "," << c.area.y;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // The table's rectangle decides here, not the returned one. When it is empty no pixel is
        // inside, and all of them must still hold the fill.
        const bool inside = x >= c.painted.x && x < c.painted.x + c.painted.width && y >= c.painted.y &&
                            y < c.painted.y + c.painted.height;
        const int sx = (x - placement.left) / placement.scale, sy = (y - placement.top) / placement.scale;
        const std::uint32_t expected = inside ? colours[page[sy * kScreenWidth + sx]] : 0xA5A5A5;
        ASSERT_EQ(surface.Pixel(x, y), expected) << "area " << c.area.x << "," << c.area.y << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace tharn
