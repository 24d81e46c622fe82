// Where the 640 x 480 screen lies in a window's pixels: the box it is scaled
// into, by any factor or by whole ones, in the middle with black around it;
// which screen pixel a window pixel shows; and the size a window opens at.
// Plain arithmetic, so that the window, the tools and the tests agree on it.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace tharn {

// How the screen may be scaled: by any factor, filling the target's height
// (or width) at 4:3, or by whole factors only.
enum class ScreenFit : std::uint8_t { Any, Whole };

// The box the screen is scaled into: its top-left corner and its size. A
// target smaller than the screen gets the screen at its own size, cut at
// the edges: the corner lies outside the target then.
struct ScreenPlacement {
  int left = 0, top = 0;
  int width = kScreenWidth, height = kScreenHeight;
  // The factor of a box that is the screen a whole number of times; 0 for
  // any other.
  int WholeFactor() const;
  bool operator==(const ScreenPlacement&) const = default;
};

// The screen placed in a target of `width` x `height` pixels.
ScreenPlacement PlaceScreen(int width, int height, ScreenFit fit);

// The screen pixel's column (or row) that target pixel `x` (or `y`) shows:
// -1 before the box, the screen's width (or height) past it.
int ScreenColumnOf(const ScreenPlacement& placement, int x);
int ScreenRowOf(const ScreenPlacement& placement, int y);

struct WindowSize {
  int width = kScreenWidth, height = kScreenHeight;
  bool operator==(const WindowSize&) const = default;
};

// The share of the desktop's free height that a window opens at, at most:
// room is left for its frame and for the desktop around it.
inline constexpr int kOpeningHeightPercent = 90;

// The size a window opens at, on a desktop whose free area (the screen less
// its panels) is `usableWidth` x `usableHeight`: the screen `scale` times
// over when one is given; else, at any factor, the largest box that fits
// the free area within kOpeningHeightPercent of its height, or, at whole
// factors, the largest whole factor that fits the free area. Never smaller
// than the screen.
WindowSize OpeningWindowSize(int usableWidth, int usableHeight, int scale, ScreenFit fit);

}  // namespace tharn
