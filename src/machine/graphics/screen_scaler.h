// Puts the screen into a window's pixels, in the box its placement gives
// (screen_placement.h), black around it, the colour numbers written as the
// target's pixel values. It knows nothing of the window system: the target
// is plain memory and a description of its pixel format, so it serves any
// surface, or a buffer of the tests' own.
//
// At a whole factor each screen pixel is a square of target pixels, nearest
// neighbour. At any other, each target pixel shows the screen pixels it
// covers, in proportion: within a screen pixel that is its colour alone, and
// only the one row or column of target pixels that straddles the edge of
// two screen pixels mixes them. So an edge stays one target pixel soft at
// most, however large the box, and no screen pixel looks wider than the
// next by a whole target pixel, as nearest neighbour at such a factor would
// make them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/graphics/screen_placement.h"
#include "platform/host.h"

namespace tharn {

// How a pixel holds a colour: its size and where each channel's bits lie.
struct PixelFormat {
  int bytesPerPixel = 4;  // 2, 3 or 4
  std::uint32_t redMask = 0xFF0000, greenMask = 0x00FF00, blueMask = 0x0000FF, alphaMask = 0;
};

// The pixel value of each colour number in a format (alpha opaque).
using ColourPixels = std::array<std::uint32_t, 16>;
ColourPixels PaletteIn(const PixelFormat& format);

// Rows of pixels in memory, as a window surface lays them out; pixel values
// of 2 and 4 bytes are in the machine's byte order.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int width = 0, height = 0;
  int bytesPerPixel = 4;
};

// Two screen pixels mix in this many steps.
inline constexpr int kBlendSteps = 16;

// What a column (or row) of the box shows: screen pixel `first` and, by
// `weight` steps of kBlendSteps, the one after it, `next`.
struct ScreenShare {
  std::uint16_t first = 0, next = 0;
  std::uint8_t weight = 0;
};

// Pixel value `a` mixed with `b` by `weight` steps of kBlendSteps, channel
// by channel, in `format`.
std::uint32_t BlendPixels(std::uint32_t a, std::uint32_t b, int weight, const PixelFormat& format);

// What painting into targets of one placement and pixel format needs, worked
// out once: the colours, and for a box of no whole factor the shares of its
// columns and rows and every blend of two colours, in the target's format.
struct ScreenScaling {
  ScreenPlacement placement;
  int wholeFactor = 1;  // the placement's; 0 for none
  PixelFormat format;
  ColourPixels colours = {};
  std::vector<ScreenShare> columns, rows;  // one per column and row of the box
  // Colour `a` mixed with `b` by `weight`: [weight * 256 + a * 16 + b].
  std::vector<std::uint32_t> blends;
  // Each channel fills a byte of its own, so that two mix at a time.
  bool byteChannels = false;
};
ScreenScaling ScalingFor(const ScreenPlacement& placement, const PixelFormat& format);

// Paints a rectangle of the page into the target and gives the rectangle of
// the target it covered, clipped to the target (possibly empty).
ScreenRect PaintScreenArea(const Page& page, const ScreenRect& area, const ScreenScaling& scaling,
                           const PixelTarget& target);

// Paints the whole target: the page where it lies, black around it.
void PaintWholeTarget(const Page& page, const ScreenScaling& scaling, const PixelTarget& target);

}  // namespace tharn
