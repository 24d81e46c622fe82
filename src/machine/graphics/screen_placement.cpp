#include "machine/graphics/screen_placement.h"

#include <algorithm>

namespace tharn {

namespace {

// The largest box of the screen's shape within `width` x `height`, at least
// the screen itself.
WindowSize LargestBox(int width, int height, ScreenFit fit) {
  if (fit == ScreenFit::Whole) {
    const int scale = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
    return {kScreenWidth * scale, kScreenHeight * scale};
  }
  // The whole height, with the width it needs to the nearest pixel, where
  // that width is there; else the whole width. Rounded, so that a target
  // the size of a box gets that box again. (64-bit: the products of large
  // sizes pass an int.)
  const auto across = static_cast<int>((2LL * height * kScreenWidth + kScreenHeight) / (2LL * kScreenHeight));
  WindowSize box = across <= width ? WindowSize{across, height}
                                   : WindowSize{width, static_cast<int>((2LL * width * kScreenHeight + kScreenWidth) /
                                                                        (2LL * kScreenWidth))};
  if (box.width < kScreenWidth || box.height < kScreenHeight) box = {};
  return box;
}

// The screen pixel under the middle of target pixel `at`, in a box of
// `size` pixels from `start` that shows `screen` screen pixels.
int ScreenPixelOf(int at, int start, int size, int screen) {
  const long long offset = static_cast<long long>(at) - start;
  if (offset < 0) return -1;
  if (offset >= size) return screen;
  return static_cast<int>((2 * offset + 1) * screen / (2LL * size));
}

}  // namespace

int ScreenPlacement::WholeFactor() const {
  const int scale = width / kScreenWidth;
  return scale >= 1 && width == kScreenWidth * scale && height == kScreenHeight * scale ? scale : 0;
}

ScreenPlacement PlaceScreen(int width, int height, ScreenFit fit) {
  const WindowSize box = LargestBox(width, height, fit);
  return {(width - box.width) / 2, (height - box.height) / 2, box.width, box.height};
}

int ScreenColumnOf(const ScreenPlacement& placement, int x) {
  return ScreenPixelOf(x, placement.left, placement.width, kScreenWidth);
}

int ScreenRowOf(const ScreenPlacement& placement, int y) {
  return ScreenPixelOf(y, placement.top, placement.height, kScreenHeight);
}

WindowSize OpeningWindowSize(int usableWidth, int usableHeight, int scale, ScreenFit fit) {
  if (scale > 0) return {kScreenWidth * scale, kScreenHeight * scale};
  if (fit == ScreenFit::Whole) return LargestBox(usableWidth, usableHeight, fit);
  return LargestBox(usableWidth, static_cast<int>(static_cast<long long>(usableHeight) * kOpeningHeightPercent / 100),
                    fit);
}

}  // namespace tharn
