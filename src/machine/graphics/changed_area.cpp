#include "machine/graphics/changed_area.h"

#include <algorithm>

namespace tharn {

namespace {

// Rectangles closer than this are cheaper to hand over as one: the pixels
// between them cost less than another rectangle's overhead.
constexpr int kJoinGap = 8;

long Area(const ScreenRect& rect) { return static_cast<long>(rect.width) * rect.height; }

bool Near(const ScreenRect& a, const ScreenRect& b) {
  return a.x <= b.x + b.width + kJoinGap && b.x <= a.x + a.width + kJoinGap &&
         a.y <= b.y + b.height + kJoinGap && b.y <= a.y + a.height + kJoinGap;
}

}  // namespace

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

void ChangedArea::RemoveAt(std::size_t index) {
  rects_[index] = rects_[count_ - 1];
  --count_;
}

void ChangedArea::Add(ScreenRect rect) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // A union may reach further rectangles, so look again after each.
  for (;;) {
    std::size_t join = count_;
    for (std::size_t i = 0; i < count_ && join == count_; ++i)
      if (Near(rects_[i], rect)) join = i;
    if (join == count_ && count_ == kMostRects) {
      long leastGrowth = 0;
      for (std::size_t i = 0; i < count_; ++i) {
        const long growth = Area(Union(rects_[i], rect)) - Area(rects_[i]);
        if (join == count_ || growth < leastGrowth) {
          join = i;
          leastGrowth = growth;
        }
      }
    }
    if (join == count_) break;
    rect = Union(rects_[join], rect);
    RemoveAt(join);
  }
  rects_[count_++] = rect;
}

}  // namespace tharn
