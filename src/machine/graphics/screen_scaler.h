// Puts the screen into a window's pixels: scaled by the largest whole factor
// that fits, nearest neighbour, in the middle, black around it, each colour
// number written straight as the target's pixel value. It knows nothing of
// the window system: the target is plain memory and a description of its
// pixel format, so it serves any surface, or a buffer of the tests' own.
#pragma once

#include <array>
#include <cstdint>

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

// Where the screen lies in a target: its scale (1 when even that does not
// fit) and its top-left corner, which may lie outside a target too small.
struct ScreenPlacement {
  int scale = 1, left = 0, top = 0;
};
ScreenPlacement PlaceScreen(int width, int height);

// Paints a rectangle of the page into the target and gives the rectangle of
// the target it covered, clipped to the target (possibly empty).
ScreenRect PaintScreenArea(const Page& page, const ScreenRect& area, const ScreenPlacement& placement,
                           const ColourPixels& colours, const PixelTarget& target);

// Paints the whole target: the page where it lies, black around it.
void PaintWholeTarget(const Page& page, const ScreenPlacement& placement, const ColourPixels& colours,
                      const PixelTarget& target);

}  // namespace tharn
