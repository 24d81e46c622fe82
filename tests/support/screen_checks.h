// Checks of what a screen shows. Text is compared with what OutTextXY draws
// on a reference device of its own, so the checks hold whatever the glyphs
// look like.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include "platform/text_sink.h"
#include <string>

#include "hosts/headless/headless_host.h"
#include "machine/graphics/graph_device.h"

namespace tharn::testing {

inline std::uint8_t PixelOf(const Page& page, int x, int y) { return page[y * kScreenWidth + x]; }

struct Box {
  int left, top, right, bottom;  // inclusive
};

// A black page on which the test draws what a part of the screen should hold.
class ReferenceScreen {
 public:
  ReferenceScreen() : graph_(host_, out_, err_) { graph_.InitGraph(0, 0, ""); }
  ReferenceScreen& Text(int x, int y, const std::string& text, int colour = 15) {
    graph_.SetColor(colour);
    graph_.OutTextXY(x, y, text);
    return *this;
  }
  const Page& Pixels() const { return graph_.PagePixels(0); }

 private:
  HeadlessHost host_;
  StringTextSink out_, err_;
  GraphDevice graph_;
};

// The box of `screen` equals the same box of `reference`, pixel for pixel.
inline ::testing::AssertionResult BoxMatches(const Page& screen, const Page& reference, Box box) {
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x)
      if (PixelOf(screen, x, y) != PixelOf(reference, x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << int(PixelOf(screen, x, y)) << ", expected "
                                             << int(PixelOf(reference, x, y));
  return ::testing::AssertionSuccess();
}

// A text on black: its character cells hold exactly what OutTextXY draws,
// as far as they lie left of `lastX`.
inline ::testing::AssertionResult TextShown(const Page& screen, int x, int y, const std::string& text,
                                            int colour = 15, int lastX = kScreenWidth - 1) {
  ReferenceScreen reference;
  reference.Text(x, y, text, colour);
  const int right = std::min(x + 8 * static_cast<int>(text.size()) - 1, lastX);
  return BoxMatches(screen, reference.Pixels(), {x, y, right, y + 7}) << " in \"" << text << "\"";
}

// A cleared field of the status panel (9 rows from y) holding `text` at textX.
inline ::testing::AssertionResult FieldShows(const Page& screen, int left, int right, int y, int textX,
                                             const std::string& text) {
  ReferenceScreen reference;
  reference.Text(textX, y, text);
  return BoxMatches(screen, reference.Pixels(), {left, y, right, y + 8}) << " in the field of \"" << text << "\"";
}

// The one-pixel outline through both corners is wholly in `colour`.
inline ::testing::AssertionResult OutlineIn(const Page& screen, Box box, int colour) {
  auto check = [&](int x, int y) { return PixelOf(screen, x, y) == colour; };
  for (int x = box.left; x <= box.right; ++x)
    for (int y : {box.top, box.bottom})
      if (!check(x, y))
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(PixelOf(screen, x, y));
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x : {box.left, box.right})
      if (!check(x, y))
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(PixelOf(screen, x, y));
  return ::testing::AssertionSuccess();
}

// The pixels of an image as GetImage captured it, at (x, y) on the screen.
inline ::testing::AssertionResult ImageAt(const Page& screen, int x, int y, const ImageBuffer& image) {
  const int width = image[0] | (image[1] << 8), height = image[2] | (image[3] << 8);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (PixelOf(screen, x + c, y + r) != image[4 + r * width + c])
        return ::testing::AssertionFailure() << "pixel (" << x + c << ", " << y + r << ") is "
                                             << int(PixelOf(screen, x + c, y + r)) << ", image has "
                                             << int(image[4 + r * width + c]);
  return ::testing::AssertionSuccess();
}

}  // namespace tharn::testing
