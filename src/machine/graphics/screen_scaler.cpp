/*
 * Paints the 640 x 480 screen, enlarged by a whole factor, into a pixel buffer of 2, 3 or 4 bytes
 * a pixel. PaletteIn turns the palette into ready pixel values for the target's format and
 * PlaceScreen picks the factor and the centred position; both results are then passed to the
 * painters and must suit the target they paint. PaintScreenArea repaints one changed part, while
 * PaintWholeTarget also blackens the margins, which the former leaves alone. The pixel size is
 * chosen once, by template, so the inner loops need not test it.
 */
#include "machine/graphics/screen_scaler.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "machine/graphics/vga_palette.h"

namespace tharn {

namespace {

// An 8-bit channel value in the bits of `mask`, rounded to the nearest step.
std::uint32_t InMask(std::uint32_t channel, std::uint32_t mask) {
  // An absent channel has no lowest set bit: the shift would be 32, which is undefined for a
  // 32-bit value.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t most = mask >> shift;
  // Adding 127 rounds to the nearest step. For mask 0xF800 the shift is 11 and the top step 31, so
  // channel 170 gives (5270 + 127) / 255 = 21, stored as 0xA800.
  return ((channel * most + 127) / 255) << shift;
}

// Returns an all-zero rectangle when nothing is left, so callers need test only the width. A
// negative width or height also ends up empty.
ScreenRect Clip(const ScreenRect& rect, int width, int height) {
  const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.width, width), bottom = std::min(rect.y + rect.height, height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// Writes one pixel in the machine's own byte order. memcpy is used because `at` need not be
// aligned for a wider integer.
template <int kBytes>
void Store(std::uint8_t* at, std::uint32_t value) {
  if constexpr (kBytes == 4) {
    std::memcpy(at, &value, 4);
  } else if constexpr (kBytes == 2) {
    const auto half = static_cast<std::uint16_t>(value);
    std::memcpy(at, &half, 2);
  } else if constexpr (std::endian::native == std::endian::little) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
  } else {
    at[0] = static_cast<std::uint8_t>(value >> 16);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value);
  }
}

// The pixel values of `count` screen pixels from `source`, each `kScale`
// times over (a constant, so that the compiler unrolls the common factors).
template <int kScale>
void Widen(const std::uint8_t* source, int count, const ColourPixels& colours, std::uint32_t* wide, int scale) {
  // A kScale of 0 stands for a factor known only at run time, taken from `scale`.
  const int times = kScale > 0 ? kScale : scale;
  for (int x = 0; x < count; ++x, wide += times) std::fill_n(wide, times, colours[source[x] & 15]);
}

// Target pixels `into` (clipped) from the screen scaled by `placement`: each
// screen row is widened once into pixel values of a row of its own and
// copied into every target row it covers. (Writing the values straight
// through the target's byte pointer is slower: the compiler must then assume
// each store may change the page and read it again.)
template <int kBytes>
void PaintScaled(const Page& page, const ScreenRect& into, const ScreenPlacement& placement,
                 const ColourPixels& colours, const PixelTarget& target) {
  // `into` must be non-empty and lie inside both the target and the scaled screen. Division
  // truncates towards zero, so a position left of or above the picture would be taken for the
  // first column or row.
  const int scale = placement.scale;
  const int firstX = (into.x - placement.left) / scale;
  const int lastX = (into.x + into.width - 1 - placement.left) / scale;
  // With scale 3, left 10 and `into` starting at 15 and 7 wide, firstX is 1, lastX is 3 and skip
  // is 2. Nine values are widened, and the seven from index 2 to 8 are copied.
  const int skip = into.x - placement.left - firstX * scale;  // cut off the first screen pixel
  std::vector<std::uint32_t> wide(static_cast<std::size_t>(lastX - firstX + 1) * scale);
  // No screen row has this number, so the first target row always widens its source.
  int widenedRow = -1;
  for (int y = into.y; y < into.y + into.height; ++y) {
    const int screenRow = (y - placement.top) / scale;
    if (screenRow != widenedRow) {
      const std::uint8_t* source = page.data() + screenRow * kScreenWidth + firstX;
      const int count = lastX - firstX + 1;
      switch (scale) {
        case 1: Widen<1>(source, count, colours, wide.data(), scale); break;
        case 2: Widen<2>(source, count, colours, wide.data(), scale); break;
        case 3: Widen<3>(source, count, colours, wide.data(), scale); break;
        case 4: Widen<4>(source, count, colours, wide.data(), scale); break;
        default: Widen<0>(source, count, colours, wide.data(), scale); break;
      }
      widenedRow = screenRow;
    }
    // The pitch counts bytes from one row to the next, which may be more than the pixels of a row
    // take up.
    std::uint8_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch +
                        static_cast<std::ptrdiff_t>(into.x) * kBytes;
    const std::uint32_t* from = wide.data() + skip;
    // Four-byte pixels already lie in `wide` as the target wants them, so a row is one copy; the
    // narrower sizes must be packed pixel by pixel.
    if constexpr (kBytes == 4) {
      std::memcpy(out, from, static_cast<std::size_t>(into.width) * 4);
    } else {
      for (int x = 0; x < into.width; ++x, out += kBytes) Store<kBytes>(out, from[x]);
    }
  }
}

// Clips for itself, so margins of no or negative size can be passed in and paint nothing.
template <int kBytes>
void Fill(const ScreenRect& rect, std::uint32_t value, const PixelTarget& target) {
  const ScreenRect into = Clip(rect, target.width, target.height);
  for (int y = into.y; y < into.y + into.height; ++y) {
    std::uint8_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch +
                        static_cast<std::ptrdiff_t>(into.x) * kBytes;
    for (int x = 0; x < into.width; ++x, out += kBytes) Store<kBytes>(out, value);
  }
}

template <int kBytes>
ScreenRect PaintArea(const Page& page, const ScreenRect& area, const ScreenPlacement& placement,
                     const ColourPixels& colours, const PixelTarget& target) {
  // Clipped twice: first to the screen, so that no pixel outside the page is read, then to the
  // target, so that none is written outside the buffer.
  const ScreenRect onScreen = Clip(area, kScreenWidth, kScreenHeight);
  const int scale = placement.scale;
  // With scale 2, left 60 and top 20, the screen area at (10, 10) of 5 x 5 becomes the target area
  // at (80, 40) of 10 x 10.
  const ScreenRect into = Clip({placement.left + onScreen.x * scale, placement.top + onScreen.y * scale,
                                onScreen.width * scale, onScreen.height * scale},
                               target.width, target.height);
  if (into.width > 0) PaintScaled<kBytes>(page, into, placement, colours, target);
  // Tells the caller which target pixels were painted; its width is 0 when there were none.
  return into;
}

template <int kBytes>
void PaintWhole(const Page& page, const ScreenPlacement& placement, const ColourPixels& colours,
                const PixelTarget& target) {
  const int width = kScreenWidth * placement.scale, height = kScreenHeight * placement.scale;
  const int below = placement.top + height, right = placement.left + width;
  const std::uint32_t black = colours[0];
  // The top and bottom margins span the full width and the side margins only the picture's height,
  // so no margin pixel is filled twice.
  Fill<kBytes>({0, 0, target.width, placement.top}, black, target);
  Fill<kBytes>({0, below, target.width, target.height - below}, black, target);
  Fill<kBytes>({0, placement.top, placement.left, height}, black, target);
  Fill<kBytes>({right, placement.top, target.width - right, height}, black, target);
  PaintArea<kBytes>(page, {0, 0, kScreenWidth, kScreenHeight}, placement, colours, target);
}

}  // namespace

ColourPixels PaletteIn(const PixelFormat& format) {
  ColourPixels pixels{};
  for (std::size_t colour = 0; colour < pixels.size(); ++colour) {
    const std::uint32_t rgb = kVgaPalette[colour];
    // The alpha bits are set in full in every entry, so a target with alpha gets opaque pixels; an
    // alpha mask of 0 adds nothing.
    pixels[colour] = InMask(rgb >> 16 & 0xFF, format.redMask) | InMask(rgb >> 8 & 0xFF, format.greenMask) |
                     InMask(rgb & 0xFF, format.blueMask) | format.alphaMask;
  }
  return pixels;
}

ScreenPlacement PlaceScreen(int width, int height) {
  // A 1400 x 1000 target gets scale 2, left 60 and top 20. The factor never drops below 1, so a
  // target 600 wide gets left = -20, and the painters cut 20 columns off each side.
  const int scale = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
  return {scale, (width - kScreenWidth * scale) / 2, (height - kScreenHeight * scale) / 2};
}

// Target rows and columns outside the scaled area are untouched. Any other pixel size paints
// nothing and returns an empty rectangle.
ScreenRect PaintScreenArea(const Page& page, const ScreenRect& area, const ScreenPlacement& placement,
                           const ColourPixels& colours, const PixelTarget& target) {
  switch (target.bytesPerPixel) {
    case 4: return PaintArea<4>(page, area, placement, colours, target);
    case 3: return PaintArea<3>(page, area, placement, colours, target);
    case 2: return PaintArea<2>(page, area, placement, colours, target);
    default: return {};
  }
}

// Covers every pixel of the target, margins included, and so suits a target whose old contents are
// of no use. As above, an unsupported pixel size leaves it unchanged.
void PaintWholeTarget(const Page& page, const ScreenPlacement& placement, const ColourPixels& colours,
                      const PixelTarget& target) {
  switch (target.bytesPerPixel) {
    case 4: PaintWhole<4>(page, placement, colours, target); break;
    case 3: PaintWhole<3>(page, placement, colours, target); break;
    case 2: PaintWhole<2>(page, placement, colours, target); break;
    default: break;
  }
}

}  // namespace tharn
