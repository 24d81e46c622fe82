#include "drawing/mark_outline.h"

#include <algorithm>
#include <string>

#include "drawing/layer_text.h"

namespace tharn {

namespace {

bool InCell(std::optional<std::pair<int, int>> cell, int px, int py) {
  return cell && px / 7 + 1 == cell->first && py / 7 + 1 == cell->second;
}

// The size's text on a black box one pixel wider than the text all round.
// It goes below the block, else above it, else inside its top or bottom row,
// on the side away from the cursor.
void DrawSize(MapLayer& layer, int left, int top, int right, int bottom, std::optional<std::pair<int, int>> cursor) {
  const std::string size = std::to_string(right - left + 1) + " x " + std::to_string(bottom - top + 1);
  const int boxWidth = 8 * static_cast<int>(size.size()) + 2, boxHeight = 10;
  int boxTop;
  if (7 * bottom + boxHeight <= kMapPixelsHigh) boxTop = 7 * bottom;
  else if (7 * top - 7 - boxHeight >= 0) boxTop = 7 * top - 7 - boxHeight;
  else if (cursor && cursor->second == top) boxTop = 7 * bottom - 1 - boxHeight;
  else boxTop = 7 * top - 6;
  const int boxLeft = std::clamp(7 * left - 7, 0, kMapPixelsWide - boxWidth);
  for (int y = boxTop; y < boxTop + boxHeight; ++y)
    std::fill_n(layer.begin() + static_cast<std::ptrdiff_t>(y) * kMapPixelsWide + boxLeft, boxWidth, kMarkShade);
  PutLayerText(layer, kMapPixelsWide, boxLeft + 1, boxTop + 1, size, kMarkColour);
}

}  // namespace

void DrawMarkOutline(MapLayer& layer, int left, int top, int right, int bottom,
                     std::optional<std::pair<int, int>> skipped) {
  const int x1 = 7 * left - 7, y1 = 7 * top - 7, x2 = 7 * right - 1, y2 = 7 * bottom - 1;
  const auto put = [&](int px, int py) {
    if (InCell(skipped, px, py)) return;
    layer[static_cast<std::size_t>(py) * kMapPixelsWide + px] = (px + py) % 4 < 2 ? kMarkColour : kMarkShade;
  };
  for (int px = x1; px <= x2; ++px) {
    put(px, y1);
    put(px, y2);
  }
  for (int py = y1 + 1; py < y2; ++py) {
    put(x1, py);
    put(x2, py);
  }
  DrawSize(layer, left, top, right, bottom, skipped);
}

}  // namespace tharn
