/*
 * Drives a graphics device that draws on two in-memory pages and hands page 0 to a headless host.
 * Drawing shows in the page's pixels at once, but reaches the host at the next Present, so some
 * tests read the page and others count the host's shows and the rectangles it was given. Clipping
 * is checked against a plain model page that drops whatever lies off the screen. The fixtures open
 * the device before each test; the tests of an unopened device build their own host, one that
 * refuses the display. The last part lays an overlay over page 0 and checks that it changes what
 * is seen but not what was drawn.
 */
#include "machine/graphics/graph_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include "platform/text_sink.h"
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "machine/graphics/font8x8.h"
#include "support/exit_code_of.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

class GraphDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { graph.InitGraph(0, 0, ""); }

  // Reads the page's memory directly, row by row from the top, so the answer depends neither on
  // the active page nor on GetPixel. The coordinates are not checked and must lie on the screen.
  std::uint8_t Pixel(int x, int y, int page = 0) const { return graph.PagePixels(page)[y * kScreenWidth + x]; }
  // Counts over the whole page, so a test that expects an exact number also catches stray pixels
  // far from the drawing.
  int CountPixels(std::uint8_t colour, int page = 0) const {
    int count = 0;
    for (std::uint8_t pixel : graph.PagePixels(page)) count += pixel == colour;
    return count;
  }
  // Fills the active page's rectangle pixel by pixel with a recognisable
  // pattern of all 16 colours.
  static std::uint8_t PatternColour(int x, int y) { return static_cast<std::uint8_t>((x * 3 + y * 7) % 16); }
  // Both ends are inclusive, and the pixels go to whichever page is active. The colour follows
  // from the screen position: (20, 30) gets (60 + 210) % 16 = 14.
  void Pattern(int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) graph.PutPixel(x, y, PatternColour(x, y));
  }

  HeadlessHost host;
  StringTextSink out;
  StringTextSink err;
  // Built from the three members above, so it must stay below them: members are constructed in the
  // order of declaration and destroyed in reverse.
  GraphDevice graph{host, out, err};
};

TEST_F(GraphDeviceTest, OpensOnABlackScreenDrawingInWhite) {
  EXPECT_TRUE(graph.IsOpen());
  EXPECT_EQ(graph.GetMaxX(), 639);
  EXPECT_EQ(graph.GetMaxY(), 479);
  EXPECT_EQ(graph.GetColor(), 15);
  EXPECT_EQ(CountPixels(0, 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(CountPixels(0, 1), kScreenWidth * kScreenHeight);
}

// Two opposite corners, both part of the rectangle. They need not be in order where they go to
// Rectangle, but ExpectedPage::Outline and the image tests take the upper left one first.
struct Corners {
  int x1, y1, x2, y2;
};

TEST_F(GraphDeviceTest, RectangleIsAnInclusiveOutlineWithCornersInAnyOrder) {
  const Corners orders[] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {10, 40, 30, 20}, {30, 20, 10, 40}};
  for (const Corners& c : orders) {
    // Without the clear, the outline of the previous order would still be there and hide one that
    // draws too little.
    graph.ClearDevice();
    graph.SetColor(6);
    graph.Rectangle(c.x1, c.y1, c.x2, c.y2);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 50; ++x) {
        const bool inside = x >= 10 && x <= 30 && y >= 20 && y <= 40;
        const bool edge = inside && (x == 10 || x == 30 || y == 20 || y == 40);
        ASSERT_EQ(Pixel(x, y), edge ? 6 : 0) << "corners " << c.x1 << "," << c.y1 << " " << c.x2 << ","
                                             << c.y2 << " at " << x << "," << y;
      }
    // Top and bottom are 21 pixels each (x from 10 to 30); the sides add the 19 rows from 21 to
    // 39, so that no corner counts twice: 80 in all.
    EXPECT_EQ(CountPixels(6), 2 * 21 + 2 * 19);
  }
}

TEST_F(GraphDeviceTest, RectangleOfOneRowOrOnePixel) {
  graph.SetColor(3);
  graph.Rectangle(5, 5, 5, 5);
  EXPECT_EQ(Pixel(5, 5), 3);
  EXPECT_EQ(CountPixels(3), 1);
  graph.Rectangle(100, 7, 109, 7);
  // The single pixel from the first call is still on the page; the flat rectangle adds x from 100
  // to 109, ten pixels counted once although its top and bottom edges coincide.
  EXPECT_EQ(CountPixels(3), 1 + 10);
}

TEST_F(GraphDeviceTest, PutPixelSetsOnePixelWithoutTouchingTheColour) {
  graph.SetColor(12);
  // The last and the first pixel of the page, where a wrong row length or an offset by one would
  // show.
  graph.PutPixel(639, 479, 9);
  graph.PutPixel(0, 0, 4);
  EXPECT_EQ(Pixel(639, 479), 9);
  EXPECT_EQ(Pixel(0, 0), 4);
  EXPECT_EQ(CountPixels(0), kScreenWidth * kScreenHeight - 2);
  EXPECT_EQ(graph.GetColor(), 12);
  EXPECT_EQ(graph.GetPixel(639, 479), 9);
}

TEST_F(GraphDeviceTest, TextPutsCharacterKAtXPlus8KAndDrawsOnlyTheSetPixels) {
  // A green ground shows which pixels the text leaves alone.
  graph.SetBkColor(2);
  // Setting the background colour comes first because the clear is what paints the page with it.
  graph.ClearDevice();
  const std::string text = "A`g|";
  graph.SetColor(14);
  graph.OutTextXY(100, 50, text);
  for (int y = 40; y < 70; ++y)
    for (int x = 90; x < 150; ++x) {
      std::uint8_t expected = 2;
      // Division rounds towards zero, so x from 93 to 99 also gives k = 0; the test x >= 100 below
      // keeps those columns out and must come before text[k] is read.
      const int k = (x - 100) / 8;
      if (x >= 100 && k < static_cast<int>(text.size()) && y >= 50 && y < 58) {
        const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(text[k]));
        // The high bit of a glyph row is its leftmost pixel. At x = 109, k is 1 and the column is
        // 1, so the mask is 0x40.
        if (glyph[y - 50] & (0x80 >> ((x - 100) % 8))) expected = 14;
      }
      ASSERT_EQ(Pixel(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(graph.GetColor(), 14);
}

TEST_F(GraphDeviceTest, BlankTextDrawsNothing) {
  graph.SetColor(15);
  graph.OutTextXY(10, 10, "          ");
  graph.OutTextXY(10, 30, "");
  // The glyph of a space has no set bits, so ten of them leave the page as black as the empty
  // string does.
  EXPECT_EQ(CountPixels(0), kScreenWidth * kScreenHeight);
}

TEST_F(GraphDeviceTest, ImageRoundTripCopiesEveryPixelOverWhatIsThere) {
  Pattern(20, 30, 56, 38);  // 37 x 9
  ImageBuffer image;
  // The buffer comes in empty, so the capture itself has to give it its size.
  graph.GetImage(20, 30, 56, 38, image);
  // The target is covered with white first: the image's black pixels must
  // replace it too.
  graph.SetColor(15);
  // A rectangle one row high is a horizontal line; nine of them fill the 37 by 9 target.
  for (int y = 200; y <= 208; ++y) graph.Rectangle(300, y, 336, y);
  graph.PutImage(300, 200, image, 0);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(Pixel(300 + x, 200 + y), Pixel(20 + x, 30 + y)) << x << "," << y;
  // Nothing beside the image changed.
  EXPECT_EQ(Pixel(299, 200), 0);
  EXPECT_EQ(Pixel(337, 208), 0);
  EXPECT_EQ(Pixel(300, 209), 0);
  EXPECT_EQ(Pixel(336, 199), 0);
}

TEST_F(GraphDeviceTest, BlackImageBlanksText) {
  // A capture of 37 by 9 black pixels, larger than the 32 by 8 cells of the four letters it has to
  // cover.
  ImageBuffer eraser(graph.ImageSize(0, 0, 36, 8), 0);
  graph.GetImage(0, 0, 36, 8, eraser);
  graph.OutTextXY(200, 100, "TEXT");
  // Proves that the text did draw something; otherwise the last check would hold without the
  // eraser doing any work.
  ASSERT_LT(CountPixels(0), kScreenWidth * kScreenHeight);
  graph.PutImage(200, 100, eraser, 0);
  EXPECT_EQ(CountPixels(0), kScreenWidth * kScreenHeight);
}

TEST_F(GraphDeviceTest, ImageSizeHoldsTheCapturedRectangle) {
  const Corners sizes[] = {{0, 0, 36, 8}, {0, 0, 7, 7}, {1, 1, 7, 7}, {600, 470, 636, 478}};
  for (const Corners& c : sizes) {
    const unsigned bytes = graph.ImageSize(c.x1, c.y1, c.x2, c.y2);
    ImageBuffer image(bytes, 0);
    graph.GetImage(c.x1, c.y1, c.x2, c.y2, image);
    // The buffer was made with the size asked for, and the capture must leave that size as it is.
    EXPECT_EQ(image.size(), bytes) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
  // The size depends on the extent alone, not on where the rectangle lies.
  EXPECT_EQ(graph.ImageSize(1, 1, 7, 7), graph.ImageSize(0, 0, 6, 6));
  EXPECT_LT(graph.ImageSize(0, 0, 6, 6), graph.ImageSize(0, 0, 7, 7));
  EXPECT_LT(graph.ImageSize(0, 0, 7, 7), graph.ImageSize(0, 0, 36, 8));
}

// The pixels a drawing should leave on a black page, with everything that lies
// off the screen dropped: what clipping has to come to, pixel for pixel.
class ExpectedPage {
 public:
  // Starts black like a page cleared with background colour 0, so it cannot stand for a page with
  // another background.
  ExpectedPage() { pixels_.fill(0); }
  void Plot(int x, int y, std::uint8_t colour) {
    // The one place where the model clips. Outline and Text walk their full shape, off the screen
    // too, and leave the dropping to this test.
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) pixels_[y * kScreenWidth + x] = colour;
  }
  // Expects left <= right and top <= bottom; with the corners swapped the loops would not run and
  // the model would stay black.
  void Outline(int left, int top, int right, int bottom, std::uint8_t colour) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (x == left || x == right || y == top || y == bottom) Plot(x, y, colour);
  }
  void Text(int x, int y, const std::string& text, std::uint8_t colour) {
    for (std::size_t k = 0; k < text.size(); ++k) {
      const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(text[k]));
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
          if (glyph[row] & (0x80 >> col)) Plot(x + 8 * static_cast<int>(k) + col, y + row, colour);
    }
  }
  const Page& pixels() const { return pixels_; }

 private:
  Page pixels_;
};

// Two pages alike, or the first pixel where they differ.
::testing::AssertionResult SamePage(const Page& actual, const Page& expected) {
  // The box names its last column and row, not its width and height, hence the - 1.
  return testing::BoxMatches(actual, expected, {0, 0, kScreenWidth - 1, kScreenHeight - 1});
}

TEST_F(GraphDeviceTest, RectangleIsClippedAtEveryEdge) {
  const Corners cases[] = {
      {-10, -10, 650, 490},  // wholly round the screen
      {-3, 10, 5, 20},       // over the left edge
      {634, 10, 645, 20},    // over the right edge
      {100, -4, 110, 3},     // over the top
      {100, 475, 110, 485},  // over the bottom
      {-20, -20, -5, -5},    // wholly off
      {0, 0, 639, 479},      // the screen border itself
  };
  for (const Corners& c : cases) {
    graph.ClearDevice();
    graph.SetColor(5);
    graph.Rectangle(c.x1, c.y1, c.x2, c.y2);
    ExpectedPage expected;
    // An edge that lies off the screen must vanish, not move to the border: for the corners (-3,
    // 10) and (5, 20) the rows 10 and 20 start at x = 0, but no vertical line stands there.
    expected.Outline(c.x1, c.y1, c.x2, c.y2, 5);
    EXPECT_TRUE(SamePage(graph.PagePixels(0), expected.pixels()))
        << "corners " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// The upper left corner of a text or an image; negative values put it over the left or top edge.
struct Placement {
  int x, y;
};

TEST_F(GraphDeviceTest, TextIsClippedAtEveryEdge) {
  // Past x = 639 (where a careless device would go on into the next row),
  // past the bottom, and over the left and top edges.
  const Placement cases[] = {{630, 100}, {636, 476}, {300, 476}, {-4, -4}, {-12, 200}, {200, -7}};
  for (const Placement& at : cases) {
    graph.ClearDevice();
    graph.SetColor(15);
    graph.OutTextXY(at.x, at.y, "HW[`]g");
    ExpectedPage expected;
    // At x = 630 the H fills columns 630 to 637 and the W keeps its first two; at y = -7 just the
    // lowest glyph row is left, on screen row 0.
    expected.Text(at.x, at.y, "HW[`]g", 15);
    EXPECT_TRUE(SamePage(graph.PagePixels(0), expected.pixels())) << "text at " << at.x << "," << at.y;
  }
}

TEST_F(GraphDeviceTest, ImageOverAnEdgeKeepsOnlyItsVisiblePart) {
  Pattern(0, 0, 6, 6);
  ImageBuffer tile;
  // Captured before the loop, whose clears wipe the pattern off the page.
  graph.GetImage(0, 0, 6, 6, tile);
  const Placement cases[] = {{636, 476}, {-3, -3}, {636, -3}, {-3, 476}, {300, 477}, {637, 200}};
  for (const Placement& at : cases) {
    graph.ClearDevice();
    graph.PutImage(at.x, at.y, tile, 0);
    ExpectedPage expected;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x)
        expected.Plot(at.x + x, at.y + y, PatternColour(x, y));
    // The model colours by the position within the tile, so a clipped image must also skip the
    // right source pixels: placed at x = -3, screen column 0 shows tile column 3.
    EXPECT_TRUE(SamePage(graph.PagePixels(0), expected.pixels())) << "image at " << at.x << "," << at.y;
  }
}

TEST_F(GraphDeviceTest, ClearDeviceFillsTheActivePageWithTheBackgroundColour) {
  graph.SetColor(15);
  graph.OutTextXY(0, 0, "X");
  graph.SetBkColor(3);
  graph.ClearDevice();
  EXPECT_EQ(CountPixels(3), kScreenWidth * kScreenHeight);
  // Page 1 was not active, so it must still be black.
  EXPECT_EQ(CountPixels(0, 1), kScreenWidth * kScreenHeight);
  graph.SetBkColor(0);
  graph.ClearDevice();
  EXPECT_EQ(CountPixels(0), kScreenWidth * kScreenHeight);
}

TEST_F(GraphDeviceTest, DrawingOnPageOneLeavesTheShownPageAlone) {
  graph.PutPixel(1, 1, 7);
  graph.Present();
  // Later checks compare with this count, since a present with nothing to hand over must not raise
  // it.
  const int shows = host.ShowCount();
  EXPECT_EQ(host.Shown()[1 * kScreenWidth + 1], 7);

  graph.SetActivePage(1);
  graph.SetBkColor(4);
  graph.ClearDevice();
  graph.SetColor(9);
  graph.Rectangle(0, 0, 639, 479);
  graph.OutTextXY(10, 10, "PAGE ONE");
  graph.PutPixel(1, 1, 2);
  EXPECT_EQ(CountPixels(0, 0), kScreenWidth * kScreenHeight - 1);
  EXPECT_EQ(Pixel(1, 1, 0), 7);
  EXPECT_EQ(Pixel(1, 1, 1), 2);
  // Capture reads the active page.
  ImageBuffer image;
  // Takes the pixel of colour 2 from page 1. The buffer outlives the switch back to page 0, where
  // PutImage draws it at (5, 5).
  graph.GetImage(1, 1, 1, 1, image);
  EXPECT_EQ(graph.GetPixel(1, 1), 2);

  // Page 1 is never shown: nothing changed on page 0, so nothing is handed over.
  graph.Present();
  EXPECT_EQ(host.ShowCount(), shows);

  graph.SetActivePage(0);
  EXPECT_EQ(graph.GetPixel(1, 1), 7);
  graph.PutImage(5, 5, image, 0);
  graph.Present();
  EXPECT_EQ(host.ShowCount(), shows + 1);
  EXPECT_EQ(host.Shown(), graph.PagePixels(0));
  EXPECT_EQ(host.Shown()[5 * kScreenWidth + 5], 2);
}

// A drawing operation, and the rectangles of page 0 the next present hands
// to the host for it; none when nothing may be shown at all.
struct ChangeCase {
  const char* name;
  // Its present is the device's first and hands over the whole page, so the present after draw
  // reports just the changes.
  std::function<void(GraphDevice&)> before;  // drawn and shown first
  std::function<void(GraphDevice&)> draw;
  // Each is x, y, width, height. The lists are compared as they stand, so the order of the
  // rectangles counts too.
  std::vector<ScreenRect> changed;
};

ImageBuffer SolidImage(int width, int height, std::uint8_t colour) {
  // Four header bytes, then one byte per pixel, row by row. The buffer is filled with the colour
  // first and the header written over it: 7 by 7 makes 53 bytes starting 7, 0, 7, 0. Width and
  // height must stay below 256, as the high bytes are set to zero.
  ImageBuffer image(4 + width * height, colour);
  image[0] = static_cast<std::uint8_t>(width);
  image[1] = 0;
  image[2] = static_cast<std::uint8_t>(height);
  image[3] = 0;
  return image;
}

TEST_F(GraphDeviceTest, PresentHandsOverTheRectanglesThatChanged) {
  const auto nothing = [](GraphDevice&) {};
  // The first row black, as on the black page: the rectangle starts below it.
  ImageBuffer lowerRows = SolidImage(7, 7, 3);
  // Skips the header and blackens the first seven pixels, one row of the image. Placed at y = 200,
  // the change then starts at 201 and is six rows high.
  std::fill_n(lowerRows.begin() + 4, 7, 0);
  const ChangeCase cases[] = {
      {"a pixel in its own colour", nothing, [](GraphDevice& g) { g.PutPixel(5, 5, 0); }, {}},
      {"a pixel in the corner", nothing, [](GraphDevice& g) { g.PutPixel(639, 479, 9); }, {{639, 479, 1, 1}}},
      {"a pixel changed and changed back", nothing,
       [](GraphDevice& g) {
         g.PutPixel(10, 10, 4);
         // Back to what the host already shows, so the device has to compare colours and not
         // merely note that something was drawn.
         g.PutPixel(10, 10, 0);
       },
       {}},
      {"two pixels close together", nothing,
       [](GraphDevice& g) {
         g.PutPixel(10, 10, 4);
         // The box round both pixels runs from x = 10 to 14 and from y = 10 to 12, which gives 5
         // by 3.
         g.PutPixel(14, 12, 4);
       },
       {{10, 10, 5, 3}}},
      {"two pixels far apart", nothing,
       [](GraphDevice& g) {
         g.PutPixel(10, 10, 4);
         g.PutPixel(600, 400, 4);
       },
       {{10, 10, 1, 1}, {600, 400, 1, 1}}},
      // "-" is one row of six pixels, from the second column of its cell.
      {"text", nothing, [](GraphDevice& g) { g.OutTextXY(100, 50, "--"); }, {{101, 53, 14, 1}}},
      {"text in the colour already there", nothing,
       [](GraphDevice& g) {
         g.SetColor(0);
         g.OutTextXY(100, 50, "HELLO");
       },
       {}},
      {"an image", nothing, [&](GraphDevice& g) { g.PutImage(300, 200, lowerRows, 0); }, {{300, 201, 7, 6}}},
      {"an image over the corner", nothing, [](GraphDevice& g) { g.PutImage(636, 476, SolidImage(7, 7, 2), 0); },
       {{636, 476, 4, 4}}},
      {"a rectangle over the right edge", nothing, [](GraphDevice& g) { g.Rectangle(630, 10, 645, 20); },
       {{630, 10, 10, 11}}},
      {"the screen's border", nothing, [](GraphDevice& g) { g.Rectangle(0, 0, 639, 479); },
       {{0, 0, kScreenWidth, kScreenHeight}}},
      {"a clear",
       [](GraphDevice& g) {
         g.PutPixel(3, 4, 7);
         // Clearing both pixels is expected as one rectangle round them, x from 3 to 600 and y
         // from 4 to 400, although two pixels drawn this far apart stay separate.
         g.PutPixel(600, 400, 7);
       },
       [](GraphDevice& g) { g.ClearDevice(); }, {{3, 4, 598, 397}}},
      {"a clear of a black page", nothing, [](GraphDevice& g) { g.ClearDevice(); }, {}},
      {"a clear and the same picture drawn again", [](GraphDevice& g) { g.OutTextXY(8, 8, "SAME"); },
       [](GraphDevice& g) {
         g.ClearDevice();
         g.OutTextXY(8, 8, "SAME");
       },
       {}},
      {"drawing on page 1", nothing,
       [](GraphDevice& g) {
         g.SetActivePage(1);
         g.ClearDevice();
         g.PutPixel(1, 1, 2);
         g.SetActivePage(0);
       },
       {}},
  };
  for (const ChangeCase& c : cases) {
    // A new host and device per case, so that neither the show count nor the page carries over
    // from the case before.
    HeadlessHost caseHost;
    GraphDevice device(caseHost, out, err);
    device.InitGraph(0, 0, "");
    c.before(device);
    device.Present();
    const int shows = caseHost.ShowCount();
    c.draw(device);
    device.Present();
    // With no change the host must not be called at all. LastChanged is left unchecked here,
    // because it would tell of an earlier show.
    if (c.changed.empty()) {
      EXPECT_EQ(caseHost.ShowCount(), shows) << c.name;
    } else {
      EXPECT_EQ(caseHost.ShowCount(), shows + 1) << c.name;
      EXPECT_EQ(caseHost.LastChanged(), c.changed) << c.name;
    }
    EXPECT_TRUE(SamePage(caseHost.Shown(), device.PagePixels(0))) << c.name;
  }
}

TEST_F(GraphDeviceTest, FirstPresentHandsOverTheWholePage) {
  graph.Present();
  // Nothing was drawn before, so it is the first present itself that sends the full page.
  EXPECT_EQ(host.LastChanged(), (std::vector<ScreenRect>{{0, 0, kScreenWidth, kScreenHeight}}));
}

// However scattered the drawing, a few rectangles reach the host and what it
// builds from them is the page.
TEST_F(GraphDeviceTest, ScatteredDrawingReachesTheHostInAFewRectangles) {
  // Gets the full first page out of the way, so that the rounds measure scattered changes.
  graph.Present();
  for (int round = 0; round < 5; ++round) {
    for (int k = 0; k < 60; ++k) {
      // Large steps wrapped to the screen spread the points: k = 7 in round 0 lands on (679 % 640,
      // 427), that is (39, 427).
      const int x = (k * 97 + round * 31) % kScreenWidth, y = (k * 61 + round * 17) % kScreenHeight;
      // Colours 1 to 15, never the black of the ground.
      graph.PutPixel(x, y, static_cast<std::uint8_t>(1 + (k + round) % 15));
      if (k % 7 == 0) graph.OutTextXY(x, y, "AB");
    }
    graph.Present();
    EXPECT_LE(host.LastChanged().size(), ChangedArea::kMostRects);
    // The page is not cleared between rounds, so a rectangle missed in one round would leave the
    // host wrong in the next as well.
    ASSERT_TRUE(SamePage(host.Shown(), graph.PagePixels(0))) << "round " << round;
  }
}

TEST_F(GraphDeviceTest, CloseGraphClosesTheDisplay) {
  EXPECT_TRUE(host.DisplayOpen());
  graph.CloseGraph();
  EXPECT_FALSE(host.DisplayOpen());
  EXPECT_FALSE(graph.IsOpen());
}

// Each operation that needs the device, called first on one that never opened.
struct NeedsGraphics {
  const char* name;
  std::function<void(GraphDevice&)> call;
};

TEST(GraphDeviceUnopened, FirstOperationReportsTheBgiErrorAndEndsWithCode1) {
  // Just something to pass to PutImage, which must end with the error before it draws.
  const ImageBuffer image(4 + 1, 0);
  const NeedsGraphics operations[] = {
      {"ClearDevice", [](GraphDevice& g) { g.ClearDevice(); }},
      {"SetBkColor", [](GraphDevice& g) { g.SetBkColor(0); }},
      {"SetColor", [](GraphDevice& g) { g.SetColor(15); }},
      {"SetActivePage", [](GraphDevice& g) { g.SetActivePage(1); }},
      {"SetUserCharSize", [](GraphDevice& g) { g.SetUserCharSize(1, 1, 1, 1); }},
      {"SetTextStyle", [](GraphDevice& g) { g.SetTextStyle(0, 0, 0); }},
      {"Rectangle", [](GraphDevice& g) { g.Rectangle(0, 0, 10, 10); }},
      {"PutPixel", [](GraphDevice& g) { g.PutPixel(0, 0, 1); }},
      {"GetPixel", [](GraphDevice& g) { g.GetPixel(0, 0); }},
      {"OutTextXY", [](GraphDevice& g) { g.OutTextXY(0, 0, "A"); }},
      {"ImageSize", [](GraphDevice& g) { g.ImageSize(0, 0, 36, 8); }},
      {"GetImage", [](GraphDevice& g) { ImageBuffer buffer; g.GetImage(0, 0, 7, 7, buffer); }},
      {"PutImage", [&image](GraphDevice& g) { g.PutImage(0, 0, image, 0); }},
  };
  for (const NeedsGraphics& operation : operations) {
    // With false the host does not open a display, so the InitGraph below leaves the device closed
    // without ending the program.
    HeadlessHost host(false);
    StringTextSink out, err;
    GraphDevice graph(host, out, err);
    graph.InitGraph(0, 0, "");
    EXPECT_FALSE(graph.IsOpen());
    // The size queries still answer.
    EXPECT_EQ(graph.GetMaxX(), 639);
    EXPECT_EQ(graph.GetMaxY(), 479);
    // Catches the end of the program and returns its exit code, so the test can go on to read the
    // output. Because the first operation ends the run, each gets a device of its own.
    EXPECT_EQ(testing::ExitCodeOf([&] { operation.call(graph); }), 1) << operation.name;
    EXPECT_EQ(out.str(), "BGI Error: Graphics not initialized (use InitGraph)\n") << operation.name;
    // Unlike the operations above, a present on a closed device does not end the program; it just
    // shows nothing.
    graph.Present();
    EXPECT_EQ(host.ShowCount(), 0) << operation.name;
    EXPECT_FALSE(host.DisplayOpen());
  }
}

}  // namespace
}  // namespace tharn

namespace tharn {
namespace {

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { graph.InitGraph(0, 0, ""); }
  // What the host was last handed, so drawing and layer changes are seen here only after a
  // Present.
  std::uint8_t Shown(int x, int y) const { return host.Shown()[y * kScreenWidth + x]; }

  HeadlessHost host;
  StringTextSink out;
  StringTextSink err;
  GraphDevice graph{host, out, err};
};

TEST_F(OverlayTest, TheLayerIsSeenOverPage0AndLeavesItAsDrawn) {
  graph.PutPixel(10, 10, 4);
  graph.PutPixel(11, 10, 4);
  // Row by row: (10, 10) is clear, (11, 10) is 14, (10, 11) is 2 and (11, 11) is clear.
  const std::uint8_t layer[] = {GraphDevice::kSeeThrough, 14, 2, GraphDevice::kSeeThrough};
  graph.SetOverlay({10, 10, 2, 2}, layer);
  graph.Present();
  EXPECT_EQ(Shown(10, 10), 4);
  EXPECT_EQ(Shown(11, 10), 14);
  EXPECT_EQ(Shown(10, 11), 2);
  EXPECT_EQ(graph.PagePixels(0)[10 * kScreenWidth + 11], 4);
  // Reads the page and not the layer: the host shows 2 at this place, but nothing was drawn there.
  EXPECT_EQ(graph.GetPixel(10, 11), 0);
  Page seen;
  // Page and layer combined, which after a Present must be the very picture the host holds.
  graph.SeenPixels(seen);
  EXPECT_EQ(seen, host.Shown());

  // Drawing under the layer shows only where the layer is clear.
  graph.PutPixel(10, 10, 9);
  graph.PutPixel(11, 10, 9);
  graph.Present();
  EXPECT_EQ(Shown(10, 10), 9);
  EXPECT_EQ(Shown(11, 10), 14);

  // Gone, the layer leaves page 0 in sight exactly.
  graph.ClearOverlay();
  graph.Present();
  // This includes the 9 drawn at (11, 10) while the layer hid it.
  EXPECT_EQ(host.Shown(), graph.PagePixels(0));
}

TEST_F(OverlayTest, ALayerSetAgainUnchangedShowsNothingNew) {
  const std::vector<std::uint8_t> layer(20 * 20, 5);
  graph.SetOverlay({100, 100, 20, 20}, layer);
  graph.Present();
  const int shows = host.ShowCount();
  graph.SetOverlay({100, 100, 20, 20}, layer);
  graph.Present();
  EXPECT_EQ(host.ShowCount(), shows);

  // One pixel changed: one pixel shown.
  std::vector<std::uint8_t> changed = layer;
  // Column 4 of row 3 in a layer 20 wide, so with the layer at (100, 100) it is the screen pixel
  // (104, 103).
  changed[3 * 20 + 4] = 6;
  graph.SetOverlay({100, 100, 20, 20}, changed);
  graph.Present();
  // Stops the test here if the list is empty, before its first element is read.
  ASSERT_EQ(host.LastChanged().size(), 1u);
  EXPECT_EQ(host.LastChanged()[0], (ScreenRect{104, 103, 1, 1}));
}

}  // namespace
}  // namespace tharn
