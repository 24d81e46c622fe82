#include "machine/graphics/screen_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Every pixel of the target: a screen pixel's colour where the scaled screen
// lies, black around it, and the padding after each row untouched.
TEST(ScreenScaler, WholeTargetIsTheScaledScreenLetterboxedInBlack) {
  const Page page = PatternPage();
  for (const FormatCase& c : kFormats) {
    MemorySurface surface(1400, 1000, c.format.bytesPerPixel);
    const ScreenScaling scaling = ScalingFor(PlaceScreen(1400, 1000, ScreenFit::Whole), c.format);
    const ColourPixels& colours = scaling.colours;
    PaintWholeTarget(page, scaling, surface.target);
    for (int y = 0; y < 1000; ++y) {
      for (int x = 0; x < 1400; ++x) {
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
TEST(ScreenScaler, AnAreaPaintsOnlyItsScaledPixelsAtAWholeFactor) {
  const Page page = PatternPage();
  const PixelFormat format{3, 0x0000FF, 0x00FF00, 0xFF0000, 0};
  const ColourPixels colours = PaletteIn(format);
  const AreaCase cases[] = {
      {1920, 1440, {101, 53, 14, 1}, {303, 159, 42, 3}},       // scale 3
      {1920, 1440, {630, 470, 20, 20}, {1890, 1410, 30, 30}},  // past the screen's corner
      {600, 400, {0, 0, 30, 50}, {0, 0, 10, 10}},              // a target smaller than the screen
      {600, 400, {300, 200, 1, 1}, {280, 160, 1, 1}},
      {600, 400, {630, 470, 5, 5}, {0, 0, 0, 0}},              // wholly outside it
  };
  for (const AreaCase& c : cases) {
    MemorySurface surface(c.width, c.height, 3);
    const ScreenScaling scaling = ScalingFor(PlaceScreen(c.width, c.height, ScreenFit::Whole), format);
    const ScreenPlacement& placement = scaling.placement;
    const int scale = placement.WholeFactor();
    const ScreenRect painted = PaintScreenArea(page, c.area, scaling, surface.target);
    EXPECT_EQ(painted, c.painted) << c.area.x << "," << c.area.y;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const bool inside = x >= c.painted.x && x < c.painted.x + c.painted.width && y >= c.painted.y &&
                            y < c.painted.y + c.painted.height;
        const int sx = (x - placement.left) / scale, sy = (y - placement.top) / scale;
        const std::uint32_t expected = inside ? colours[page[sy * kScreenWidth + sx]] : 0xA5A5A5;
        ASSERT_EQ(surface.Pixel(x, y), expected) << "area " << c.area.x << "," << c.area.y << " at " << x << "," << y;
      }
  }
}

// The box sizes of the desktops people have, across (of 640) and down (of 480).
const int kBoxWidths[] = {641, 700, 921, 1024, 1228, 1260, 1440, 2592};
const int kBoxHeights[] = {481, 525, 691, 768, 921, 945, 1080, 1944};

// What a column (or row) of a box of `box` pixels shows of `screen` screen
// pixels, worked out from the span it covers: screen pixels i * screen /
// box to (i + 1) * screen / box.
void ExpectSharesCoverTheirSpans(const std::vector<ScreenShare>& shares, int box, int screen) {
  ASSERT_EQ(shares.size(), static_cast<std::size_t>(box));
  std::vector<double> coverage(static_cast<std::size_t>(screen));
  std::vector<bool> seen(static_cast<std::size_t>(screen));
  for (int i = 0; i < box; ++i) {
    const double start = static_cast<double>(i) * screen / box, end = static_cast<double>(i + 1) * screen / box;
    const auto first = static_cast<int>(start);
    const ScreenShare& share = shares[static_cast<std::size_t>(i)];
    ASSERT_EQ(share.first, first) << box << " pixel " << i;
    // Past the edge of its first screen pixel: the next, by the part of the
    // span beyond the edge, to the nearest step.
    const double past = std::max(0.0, end - (first + 1)) / (end - start);
    if (past > 0) {
      ASSERT_EQ(share.next, first + 1) << box << " pixel " << i;
    }
    ASSERT_NEAR(share.weight, past * kBlendSteps, 0.5 + 1e-9) << box << " pixel " << i;
    const double next = static_cast<double>(share.weight) / kBlendSteps;
    coverage[share.first] += 1 - next;
    coverage[share.next] += next;
    seen[share.weight * 2 <= kBlendSteps ? share.first : share.next] = true;
  }
  // Each screen pixel covers its share of the box, and shows in at least one
  // pixel of it: none is lost, none doubled.
  for (int x = 0; x < screen; ++x) {
    EXPECT_NEAR(coverage[x], static_cast<double>(box) / screen, 1.0 / kBlendSteps) << box << " screen pixel " << x;
    EXPECT_TRUE(seen[x]) << box << " screen pixel " << x;
  }
}

TEST(ScreenScaler, AtAnyFactorAPixelShowsTheScreenPixelsItCovers) {
  for (const int width : kBoxWidths) {
    const ScreenScaling scaling = ScalingFor({0, 0, width, 480}, {});
    ExpectSharesCoverTheirSpans(scaling.columns, width, kScreenWidth);
  }
  for (const int height : kBoxHeights) {
    const ScreenScaling scaling = ScalingFor({0, 0, 640, height}, {});
    ExpectSharesCoverTheirSpans(scaling.rows, height, kScreenHeight);
  }
}

// A target pixel's value as the shares say: the two columns mixed in each
// of the two rows, then the two rows mixed.
std::uint32_t ExpectedPixel(const Page& page, const ScreenScaling& scaling, int x, int y) {
  const ScreenShare across = scaling.columns[x - scaling.placement.left];
  const ScreenShare down = scaling.rows[y - scaling.placement.top];
  const auto at = [&](int sx, int sy) { return scaling.colours[page[sy * kScreenWidth + sx]]; };
  const std::uint32_t upper = BlendPixels(at(across.first, down.first), at(across.next, down.first), across.weight,
                                          scaling.format);
  const std::uint32_t lower = BlendPixels(at(across.first, down.next), at(across.next, down.next), across.weight,
                                          scaling.format);
  return BlendPixels(upper, lower, down.weight, scaling.format);
}

struct FittedCase {
  int width, height;
};

// The laptop's full screen and its window, and a window of another shape,
// in each pixel format: every pixel of the box as the shares make it, black
// around it, and the padding after each row untouched.
TEST(ScreenScaler, AtAnyFactorTheWholeTargetIsTheBoxLetterboxedInBlack) {
  const Page page = PatternPage();
  const FittedCase cases[] = {{1366, 768}, {921, 691}, {1000, 1100}};
  for (const FormatCase& format : kFormats) {
    for (const FittedCase& c : cases) {
      MemorySurface surface(c.width, c.height, format.format.bytesPerPixel);
      const ScreenScaling scaling = ScalingFor(PlaceScreen(c.width, c.height, ScreenFit::Any), format.format);
      const ScreenPlacement& box = scaling.placement;
      ASSERT_EQ(box.WholeFactor(), 0);
      PaintWholeTarget(page, scaling, surface.target);
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          const bool inside = x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
          const std::uint32_t expected = inside ? ExpectedPixel(page, scaling, x, y) : scaling.colours[0];
          ASSERT_EQ(surface.Pixel(x, y), expected) << format.name << " " << c.width << "x" << c.height << " at " << x
                                                   << "," << y;
        }
        for (int k = c.width * format.format.bytesPerPixel; k < surface.pitch; ++k)
          ASSERT_EQ(surface.bytes[y * surface.pitch + k], kUntouched) << format.name << " row " << y;
      }
    }
  }
}

// Mixing is the same whether two channels go at a time or one: the blends
// of a byte format's fast path are those of the plain one.
TEST(ScreenScaler, BlendsMixEachChannelInProportion) {
  const PixelFormat rgb{4, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
  EXPECT_EQ(BlendPixels(0xFF000000, 0xFFFFFFFF, 0, rgb), 0xFF000000u);
  EXPECT_EQ(BlendPixels(0xFF000000, 0xFFFFFFFF, kBlendSteps, rgb), 0xFFFFFFFFu);
  EXPECT_EQ(BlendPixels(0xFF000000, 0xFFFFFFFF, kBlendSteps / 2, rgb), 0xFF808080u);
  EXPECT_EQ(BlendPixels(0xFFAA5500, 0xFF0055AA, kBlendSteps / 4, rgb), 0xFF80552Bu);
  const PixelFormat rgb565{2, 0xF800, 0x07E0, 0x001F, 0};
  EXPECT_EQ(BlendPixels(0x0000, 0xFFFF, kBlendSteps / 2, rgb565), (16u << 11) | (32u << 5) | 16u);
  for (const FormatCase& format : kFormats) {
    const ScreenScaling scaling = ScalingFor({0, 0, 1024, 768}, format.format);
    for (int weight = 0; weight <= kBlendSteps; ++weight)
      for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
          ASSERT_EQ(scaling.blends[weight << 8 | a << 4 | b],
                    BlendPixels(scaling.colours[a], scaling.colours[b], weight, format.format))
              << format.name << " " << weight << " " << a << " " << b;
  }
}

// An edge between two colours, not on a target pixel's edge, stays sharp at
// any factor: in each row (or column) across it, one colour, at most one
// pixel that mixes them, then the other. Nearest neighbour would make every
// screen pixel one or two pixels wide instead; smooth scaling would spread
// the edge over several.
TEST(ScreenScaler, AnEdgeIsAtMostOnePixelSoft) {
  Page page{};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) page[y * kScreenWidth + x] = (x >= 317) != (y >= 239) ? 15 : 1;
  for (const int width : kBoxWidths) {
    const int height = width * 3 / 4;
    MemorySurface surface(width, height, 4);
    const ScreenScaling scaling = ScalingFor({0, 0, width, height}, {});
    PaintWholeTarget(page, scaling, surface.target);
    const std::uint32_t blue = scaling.colours[1], white = scaling.colours[15];
    const auto mixedAlong = [&](int count, auto pixel) {
      int mixed = 0;
      for (int i = 0; i < count; ++i) mixed += pixel(i) != blue && pixel(i) != white ? 1 : 0;
      return mixed;
    };
    for (int y = 0; y < height; y += 7) {
      // Rows through the middle of a screen row: only the edge across mixes.
      if (scaling.rows[y].weight != 0) continue;
      EXPECT_LE(mixedAlong(width, [&](int x) { return surface.Pixel(x, y); }), 1) << width << " row " << y;
      EXPECT_EQ(surface.Pixel(0, y), y * 480 / height >= 239 ? white : blue) << width << " row " << y;
    }
    for (int x = 0; x < width; x += 7) {
      if (scaling.columns[x].weight != 0) continue;
      EXPECT_LE(mixedAlong(height, [&](int y) { return surface.Pixel(x, y); }), 1) << width << " column " << x;
    }
  }
}

struct FittedAreaCase {
  ScreenRect area;
  ScreenRect painted;
};

// A changed area paints the target pixels that show any of it, as a whole
// repaint paints them, and nothing else: at 1.6 window pixels a screen
// pixel, beside the black of the laptop's full screen.
TEST(ScreenScaler, AtAnyFactorAnAreaPaintsThePixelsThatShowIt) {
  const Page page = PatternPage();
  const ScreenScaling scaling = ScalingFor(PlaceScreen(1366, 768, ScreenFit::Any), {});
  MemorySurface whole(1366, 768, 4);
  PaintWholeTarget(page, scaling, whole.target);
  const FittedAreaCase cases[] = {
      {{0, 0, 1, 1}, {171, 0, 2, 2}},
      {{1, 1, 1, 1}, {172, 1, 3, 3}},          // from 1.6 to 3.2: three pixels show some of it
      {{5, 5, 5, 5}, {179, 8, 8, 8}},          // from 8 to 16, on the pixels' edges
      {{630, 470, 20, 20}, {1179, 752, 16, 16}},  // past the screen's corner
      {{640, 0, 5, 5}, {0, 0, 0, 0}},          // wholly outside it
  };
  for (const FittedAreaCase& c : cases) {
    MemorySurface surface(1366, 768, 4);
    const ScreenRect painted = PaintScreenArea(page, c.area, scaling, surface.target);
    EXPECT_EQ(painted, c.painted) << c.area.x << "," << c.area.y << ": " << painted.x << "," << painted.y << " "
                                  << painted.width << "x" << painted.height;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1366; ++x) {
        const bool inside = x >= painted.x && x < painted.x + painted.width && y >= painted.y &&
                            y < painted.y + painted.height;
        ASSERT_EQ(surface.Pixel(x, y), inside ? whole.Pixel(x, y) : 0xA5A5A5A5u)
            << "area " << c.area.x << "," << c.area.y << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace tharn
