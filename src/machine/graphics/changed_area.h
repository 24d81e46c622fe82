// The part of a page that changed: a few rectangles that between them cover
// every changed pixel. Rectangles that overlap or nearly touch become one;
// when there are too many, the new one joins the rectangle it grows least,
// so the count stays small and a present hands over only a handful.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/host.h"

namespace tharn {

class ChangedArea {
 public:
  static constexpr std::size_t kMostRects = 16;

  // Adds a rectangle (one of no width or height adds nothing).
  void Add(ScreenRect rect);
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }
  std::span<const ScreenRect> Rects() const { return {rects_.data(), count_}; }

 private:
  void RemoveAt(std::size_t index);

  std::array<ScreenRect, kMostRects> rects_ = {};
  std::size_t count_ = 0;
};

// The smallest rectangle that holds both.
ScreenRect Union(const ScreenRect& a, const ScreenRect& b);

}  // namespace tharn
