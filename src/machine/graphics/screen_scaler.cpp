#include "machine/graphics/screen_scaler.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

bool IsByte(std::uint32_t mask) { return mask == 0 || (std::popcount(mask) == 8 && (std::countr_zero(mask) % 8) == 0); }

// Two pixels whose channels each fill a byte, mixed two bytes at a time: the
// bytes lie 16 bits apart, room enough for a product and its rounding.
std::uint32_t BlendBytes(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  constexpr std::uint32_t kEven = 0x00FF00FF, kHalf = (kBlendSteps / 2) * 0x00010001;
  constexpr int kShift = std::countr_zero(static_cast<unsigned>(kBlendSteps));
  const std::uint32_t keep = kBlendSteps - weight;
  const std::uint32_t low = ((a & kEven) * keep + (b & kEven) * weight + kHalf) >> kShift & kEven;
  const std::uint32_t high = ((a >> 8 & kEven) * keep + (b >> 8 & kEven) * weight + kHalf) >> kShift & kEven;
  return low | high << 8;
}

std::uint32_t BlendChannel(std::uint32_t a, std::uint32_t b, int weight, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t from = (a & mask) >> shift, to = (b & mask) >> shift;
  return ((from * (kBlendSteps - weight) + to * weight + kBlendSteps / 2) / kBlendSteps) << shift & mask;
}

// What each of `box` pixels across shows of `screen` screen pixels: the
// part of its span, in 1/box of a screen pixel, that lies past the edge of
// the first screen pixel it starts in.
std::vector<ScreenShare> SharesOf(int box, int screen) {
  std::vector<ScreenShare> shares(static_cast<std::size_t>(box));
  for (int i = 0; i < box; ++i) {
    const long long start = static_cast<long long>(i) * screen, end = start + screen;
    const long long first = start / box, edge = (first + 1) * box;
    ScreenShare& share = shares[static_cast<std::size_t>(i)];
    share.first = share.next = static_cast<std::uint16_t>(first);
    if (end > edge) {
      share.next = static_cast<std::uint16_t>(first + 1);
      share.weight = static_cast<std::uint8_t>(((end - edge) * kBlendSteps + screen / 2) / screen);
    }
  }
  return shares;
}

// Returns an all-zero rectangle when nothing is left, so callers need test only the width. A
// negative width or height also ends up empty.
ScreenRect Clip(const ScreenRect& rect, int width, int height) {
  const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.width, width), bottom = std::min(rect.y + rect.height, height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// The target pixels from `from` to `to` (screen pixels, `to` past the last)
// cover, where `size` target pixels from `start` show `screen`: from the one
// the first starts in to the one the last ends in.
void CoverOf(int from, int to, int start, int size, int screen, int& first, int& past) {
  first = start + static_cast<int>(static_cast<long long>(from) * size / screen);
  past = start + static_cast<int>((static_cast<long long>(to) * size + screen - 1) / screen);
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

// A row of pixel values into the target at `out`.
template <int kBytes>
void StoreRow(std::uint8_t* out, const std::uint32_t* from, int count) {
  if constexpr (kBytes == 4) {
    std::memcpy(out, from, static_cast<std::size_t>(count) * 4);
  } else {
    for (int x = 0; x < count; ++x, out += kBytes) Store<kBytes>(out, from[x]);
  }
}

std::uint8_t* RowAt(const PixelTarget& target, int x, int y, int bytes) {
  return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + static_cast<std::ptrdiff_t>(x) * bytes;
}

// The pixel values of `count` screen pixels from `source`, each `kScale`
// times over (a constant, so that the compiler unrolls the common factors).
template <int kScale>
void Widen(const std::uint8_t* source, int count, const ColourPixels& colours, std::uint32_t* wide, int scale) {
  // A kScale of 0 stands for a factor known only at run time, taken from `scale`.
  const int times = kScale > 0 ? kScale : scale;
  for (int x = 0; x < count; ++x, wide += times) std::fill_n(wide, times, colours[source[x] & 15]);
}

// Target pixels `into` (clipped) from the screen at a whole factor: each
// screen row is widened once into pixel values of a row of its own and
// copied into every target row it covers. (Writing the values straight
// through the target's byte pointer is slower: the compiler must then assume
// each store may change the page and read it again.)
template <int kBytes>
void PaintWholeFactor(const Page& page, const ScreenRect& into, const ScreenScaling& scaling, const PixelTarget& target) {
  const ScreenPlacement& placement = scaling.placement;
  const int scale = scaling.wholeFactor;
  const int firstX = (into.x - placement.left) / scale;
  const int lastX = (into.x + into.width - 1 - placement.left) / scale;
  const int skip = into.x - placement.left - firstX * scale;  // cut off the first screen pixel
  std::vector<std::uint32_t> wide(static_cast<std::size_t>(lastX - firstX + 1) * scale);
  int widenedRow = -1;
  for (int y = into.y; y < into.y + into.height; ++y) {
    const int screenRow = (y - placement.top) / scale;
    if (screenRow != widenedRow) {
      const std::uint8_t* source = page.data() + screenRow * kScreenWidth + firstX;
      const int count = lastX - firstX + 1;
      switch (scale) {
        case 1: Widen<1>(source, count, scaling.colours, wide.data(), scale); break;
        case 2: Widen<2>(source, count, scaling.colours, wide.data(), scale); break;
        case 3: Widen<3>(source, count, scaling.colours, wide.data(), scale); break;
        case 4: Widen<4>(source, count, scaling.colours, wide.data(), scale); break;
        default: Widen<0>(source, count, scaling.colours, wide.data(), scale); break;
      }
      widenedRow = screenRow;
    }
    StoreRow<kBytes>(RowAt(target, into.x, y, kBytes), wide.data() + skip, into.width);
  }
}

// Three rows of pixel values, in one allocation.
class RowSpace {
 public:
  explicit RowSpace(int width) : width_(static_cast<std::size_t>(width)), rows_(3 * width_) {}
  std::uint32_t* Row(int index) { return rows_.data() + index * width_; }

 private:
  std::size_t width_;
  std::vector<std::uint32_t> rows_;
};

// The rows of the screen as the box's columns show them, two kept at a time
// in rows 0 and 1 of `space`: a target row shows one screen row, or mixes it
// with the next.
class BoxRows {
 public:
  BoxRows(const Page& page, const ScreenScaling& scaling, int firstColumn, int count, RowSpace& space)
      : page_(page), scaling_(scaling), columns_(scaling.columns.data() + firstColumn), count_(count),
        kept_{space.Row(0), space.Row(1)} {}

  const std::uint32_t* Row(int screenRow) {
    for (int slot = 0; slot < 2; ++slot)
      if (keptRow_[slot] == screenRow) return kept_[slot];
    // The older of the two goes: target rows come down the screen.
    const int slot = keptRow_[0] < keptRow_[1] ? 0 : 1;
    keptRow_[slot] = screenRow;
    std::uint32_t* out = kept_[slot];
    const std::uint8_t* source = page_.data() + screenRow * kScreenWidth;
    const std::uint32_t* blends = scaling_.blends.data();
    const ScreenShare* columns = columns_;
    // Locals, not members: a store through `out` might be one into an int
    // of this object for all the compiler knows, which would reload them.
    for (int x = 0, count = count_; x < count; ++x) {
      const ScreenShare share = columns[x];
      out[x] = blends[share.weight << 8 | (source[share.first] & 15) << 4 | (source[share.next] & 15)];
    }
    return out;
  }

 private:
  const Page& page_;
  const ScreenScaling& scaling_;
  const ScreenShare* columns_;
  int count_;
  std::uint32_t* kept_[2];
  int keptRow_[2] = {-1, -1};
};

// Target pixels `into` (clipped) from the screen at a factor that is not
// whole: each target row is a screen row as the columns show it, or two
// such rows mixed.
template <int kBytes>
void PaintBlended(const Page& page, const ScreenRect& into, const ScreenScaling& scaling, const PixelTarget& target) {
  const ScreenPlacement& placement = scaling.placement;
  // The area's numbers as locals: the rows written are ints to the compiler
  // too, which would otherwise read them again after every pixel and mix
  // the rows one pixel at a time.
  const int left = into.x, top = into.y, width = into.width, height = into.height;
  const ScreenShare* shares = scaling.rows.data() + (top - placement.top);
  const bool byteChannels = scaling.byteChannels;
  RowSpace space(width);
  BoxRows rows(page, scaling, left - placement.left, width, space);
  std::uint32_t* mixed = space.Row(2);
  for (int y = 0; y < height; ++y) {
    const ScreenShare share = shares[y];
    const std::uint32_t* upper = rows.Row(share.first);
    const std::uint32_t* from = upper;
    if (share.weight != 0) {
      const std::uint32_t* lower = rows.Row(share.next);
      const std::uint32_t weight = share.weight;
      if (byteChannels) {
        for (int x = 0; x < width; ++x) mixed[x] = BlendBytes(upper[x], lower[x], weight);
      } else {
        for (int x = 0; x < width; ++x) mixed[x] = BlendPixels(upper[x], lower[x], share.weight, scaling.format);
      }
      from = mixed;
    }
    StoreRow<kBytes>(RowAt(target, left, top + y, kBytes), from, width);
  }
}

template <int kBytes>
void Fill(const ScreenRect& rect, std::uint32_t value, const PixelTarget& target) {
  const ScreenRect into = Clip(rect, target.width, target.height);
  for (int y = into.y; y < into.y + into.height; ++y) {
    std::uint8_t* out = RowAt(target, into.x, y, kBytes);
    for (int x = 0; x < into.width; ++x, out += kBytes) Store<kBytes>(out, value);
  }
}

template <int kBytes>
ScreenRect PaintArea(const Page& page, const ScreenRect& area, const ScreenScaling& scaling, const PixelTarget& target) {
  const ScreenRect onScreen = Clip(area, kScreenWidth, kScreenHeight);
  if (onScreen.width == 0) return {};
  const ScreenPlacement& placement = scaling.placement;
  if (const int scale = scaling.wholeFactor; scale != 0) {
    const ScreenRect into = Clip({placement.left + onScreen.x * scale, placement.top + onScreen.y * scale,
                                  onScreen.width * scale, onScreen.height * scale},
                                 target.width, target.height);
    if (into.width > 0) PaintWholeFactor<kBytes>(page, into, scaling, target);
    return into;
  }
  int left = 0, right = 0, top = 0, bottom = 0;
  CoverOf(onScreen.x, onScreen.x + onScreen.width, placement.left, placement.width, kScreenWidth, left, right);
  CoverOf(onScreen.y, onScreen.y + onScreen.height, placement.top, placement.height, kScreenHeight, top, bottom);
  const ScreenRect into = Clip({left, top, right - left, bottom - top}, target.width, target.height);
  if (into.width > 0) PaintBlended<kBytes>(page, into, scaling, target);
  return into;
}

template <int kBytes>
void PaintWhole(const Page& page, const ScreenScaling& scaling, const PixelTarget& target) {
  const ScreenPlacement& box = scaling.placement;
  const int below = box.top + box.height, right = box.left + box.width;
  const std::uint32_t black = scaling.colours[0];
  Fill<kBytes>({0, 0, target.width, box.top}, black, target);
  Fill<kBytes>({0, below, target.width, target.height - below}, black, target);
  Fill<kBytes>({0, box.top, box.left, box.height}, black, target);
  Fill<kBytes>({right, box.top, target.width - right, box.height}, black, target);
  PaintArea<kBytes>(page, {0, 0, kScreenWidth, kScreenHeight}, scaling, target);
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

std::uint32_t BlendPixels(std::uint32_t a, std::uint32_t b, int weight, const PixelFormat& format) {
  return BlendChannel(a, b, weight, format.redMask) | BlendChannel(a, b, weight, format.greenMask) |
         BlendChannel(a, b, weight, format.blueMask) | BlendChannel(a, b, weight, format.alphaMask);
}

ScreenScaling ScalingFor(const ScreenPlacement& placement, const PixelFormat& format) {
  ScreenScaling scaling;
  scaling.placement = placement;
  scaling.wholeFactor = placement.WholeFactor();
  scaling.format = format;
  scaling.colours = PaletteIn(format);
  scaling.byteChannels = format.bytesPerPixel >= 3 && IsByte(format.redMask) && IsByte(format.greenMask) &&
                         IsByte(format.blueMask) && IsByte(format.alphaMask);
  if (scaling.wholeFactor != 0) return scaling;
  scaling.columns = SharesOf(placement.width, kScreenWidth);
  scaling.rows = SharesOf(placement.height, kScreenHeight);
  scaling.blends.resize(static_cast<std::size_t>(kBlendSteps + 1) * 256);
  for (int weight = 0; weight <= kBlendSteps; ++weight)
    for (int a = 0; a < 16; ++a)
      for (int b = 0; b < 16; ++b) {
        const std::uint32_t from = scaling.colours[a], to = scaling.colours[b];
        scaling.blends[static_cast<std::size_t>(weight << 8 | a << 4 | b)] =
            scaling.byteChannels ? BlendBytes(from, to, weight) : BlendPixels(from, to, weight, format);
      }
  return scaling;
}

ScreenRect PaintScreenArea(const Page& page, const ScreenRect& area, const ScreenScaling& scaling,
                           const PixelTarget& target) {
  switch (target.bytesPerPixel) {
    case 4: return PaintArea<4>(page, area, scaling, target);
    case 3: return PaintArea<3>(page, area, scaling, target);
    case 2: return PaintArea<2>(page, area, scaling, target);
    default: return {};
  }
}

void PaintWholeTarget(const Page& page, const ScreenScaling& scaling, const PixelTarget& target) {
  switch (target.bytesPerPixel) {
    case 4: PaintWhole<4>(page, scaling, target); break;
    case 3: PaintWhole<3>(page, scaling, target); break;
    case 2: PaintWhole<2>(page, scaling, target); break;
    default: break;
  }
}

}  // namespace tharn
