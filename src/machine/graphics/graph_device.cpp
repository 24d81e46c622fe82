/*
 * Keeps two pages of colour numbers and tells the host which parts of page 0 look different since
 * the last showing. Drawing operations write to the active page; on page 0 they also widen a box
 * of changed pixels, which CommitChange files in `changed_` when the operation, or one side of a
 * rectangle, is done. Present then compares those rectangles with `presented_` and passes on only
 * real differences. The overlay lives in a page of its own and is merged with page 0 only for
 * showing. InitGraph must have succeeded before any drawing, or the program ends.
 */
#include "machine/graphics/graph_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "machine/graphics/font8x8.h"
#include "machine/program_exit.h"

namespace tharn {

namespace {

constexpr int kImageHeader = 4;

bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

}  // namespace

GraphDevice::GraphDevice(Host& host, TextSink& out, TextSink& err)
    : host_(host), out_(out), err_(err) {}

// A failed open leaves the pages and colours untouched and is not fatal here: the next drawing
// operation ends the program through RequireGraphics. The overlay is not reset by a new start.
void GraphDevice::InitGraph(int /*driver*/, int /*mode*/, const std::string& /*path*/) {
  std::string reason;
  open_ = host_.OpenDisplay(reason);
  if (!open_) {
    if (!reason.empty()) err_.Write(reason + '\n');
    return;
  }
  for (Page& page : pages_) page.fill(0);
  activePage_ = 0;
  colour_ = 15;
  bkColour_ = 0;
  // No colour number: the first present hands over the whole page.
  presented_.fill(0xFF);
  changed_.Clear();
  // Clearing the pages bypasses Plot, so without this rectangle Present would find nothing to
  // compare and return early.
  changed_.Add({0, 0, kScreenWidth, kScreenHeight});
}

void GraphDevice::CloseGraph() {
  if (!open_) return;
  host_.CloseDisplay();
  open_ = false;
}

std::int16_t GraphDevice::GetMaxX() const { return kScreenWidth - 1; }
std::int16_t GraphDevice::GetMaxY() const { return kScreenHeight - 1; }

void GraphDevice::RequireGraphics() {
  if (open_) return;
  out_.Write("BGI Error: Graphics not initialized (use InitGraph)\n");
  throw ProgramExit{1};
}

// Pixels off the screen are dropped silently, so callers may pass any coordinates. Pixel (3, 2)
// lies at 2 * 640 + 3 = 1283. Plot only widens the change box; the caller must finish with
// CommitChange, or Present won't learn of the change.
void GraphDevice::Plot(int x, int y, std::uint8_t colour) {
  if (!OnScreen(x, y)) return;
  std::uint8_t& pixel = pages_[activePage_][y * kScreenWidth + x];
  if (pixel == colour) return;
  pixel = colour;
  // Page 1 is not shown, so drawing on it gives the host nothing to do.
  if (activePage_ == 0) MarkChanged(x, y);
}

// The box is the span of all points marked, so marking two opposite corners is enough to mark a
// whole area, as OutTextXY and PutImage do.
void GraphDevice::MarkChanged(int x, int y) {
  opLeft_ = std::min(opLeft_, x);
  opRight_ = std::max(opRight_, x);
  opTop_ = std::min(opTop_, y);
  opBottom_ = std::max(opBottom_, y);
}

void GraphDevice::CommitChange() {
  if (opRight_ < opLeft_) return;
  // The edges are inclusive, hence the + 1: a lone pixel at x = 5 gives a width of 5 - 5 + 1 = 1.
  // The box is then set back to its empty state, so that the next operation does not inherit this
  // one's extent.
  changed_.Add({opLeft_, opTop_, opRight_ - opLeft_ + 1, opBottom_ - opTop_ + 1});
  opLeft_ = kScreenWidth;
  opTop_ = kScreenHeight;
  opRight_ = -1;
  opBottom_ = -1;
}

// Row by row, only the stretch between the first and the last pixel of
// another colour is filled, so the changed box is known exactly.
void GraphDevice::ClearDevice() {
  RequireGraphics();
  Page& page = pages_[activePage_];
  if (activePage_ != 0) {
    page.fill(bkColour_);
    return;
  }
  const auto other = [this](std::uint8_t pixel) { return pixel != bkColour_; };
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto row = page.begin() + y * kScreenWidth;
    const auto first = std::find_if(row, row + kScreenWidth, other);
    if (first == row + kScreenWidth) continue;
    // The backward search always stops, at `first` if nowhere sooner, and base() turns its result
    // into the position just past the last differing pixel. With columns 10 and 20 differing,
    // `first` is at 10 and `last` at 21, so 10 and 20 are marked and 10 to 20 filled.
    const auto last =
        std::find_if(std::make_reverse_iterator(row + kScreenWidth), std::make_reverse_iterator(first), other).base();
    MarkChanged(static_cast<int>(first - row), y);
    MarkChanged(static_cast<int>(last - 1 - row), y);
    std::fill(first, last, bkColour_);
  }
  CommitChange();
}

// Nothing is repainted: the colour takes effect at the next ClearDevice. Numbers wrap into 0 to
// 15, so 17 becomes 1.
void GraphDevice::SetBkColor(int colour) {
  RequireGraphics();
  bkColour_ = static_cast<std::uint8_t>(colour & 15);
}

void GraphDevice::SetColor(int colour) {
  RequireGraphics();
  colour_ = static_cast<std::uint8_t>(colour & 15);
}

void GraphDevice::SetActivePage(int page) {
  RequireGraphics();
  // Only the lowest bit counts: page 2 is page 0 again, and the index stays within the two pages.
  activePage_ = page & 1;
}

// The program uses only the 8 x 8 font at scale 1:1, which is the only text
// form this device draws; the settings are accepted and checked like any other.
void GraphDevice::SetUserCharSize(int, int, int, int) { RequireGraphics(); }
void GraphDevice::SetTextStyle(int, int, int) { RequireGraphics(); }

void GraphDevice::Rectangle(int x1, int y1, int x2, int y2) {
  RequireGraphics();
  // The corners may come in any order. Corner pixels are plotted twice, but the second time they
  // already have the colour and count as no change.
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Side by side, so that a large outline does not count its inside changed.
  for (int y : {top, bottom}) {
    for (int x = left; x <= right; ++x) Plot(x, y, colour_);
    CommitChange();
  }
  for (int x : {left, right}) {
    for (int y = top; y <= bottom; ++y) Plot(x, y, colour_);
    CommitChange();
  }
}

void GraphDevice::PutPixel(int x, int y, int colour) {
  RequireGraphics();
  Plot(x, y, static_cast<std::uint8_t>(colour & 15));
  CommitChange();
}

std::uint8_t GraphDevice::GetPixel(int x, int y) {
  RequireGraphics();
  // A point off the screen reads as 0, just as a pixel of colour 0 does.
  if (!OnScreen(x, y)) return 0;
  return pages_[activePage_][y * kScreenWidth + x];
}

// Each glyph's pixels as Plot would set them, with the page and the changed
// box held in locals: the status panel draws text on every pass.
void GraphDevice::OutTextXY(int x, int y, const std::string& text) {
  RequireGraphics();
  std::uint8_t* page = pages_[activePage_].data();
  const std::uint8_t colour = colour_;
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // A plain char may be signed; the cast keeps codes above 127 from becoming negative.
    const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(text[k]));
    // There is no wrapping or line break: each byte takes the next 8 columns. With x = 10 the
    // third character starts at 10 + 8 * 2 = 26.
    const int glyphLeft = x + 8 * static_cast<int>(k);
    for (int row = 0; row < 8; ++row) {
      const int py = y + row;
      if (glyph[row] == 0 || py < 0 || py >= kScreenHeight) continue;
      std::uint8_t* line = page + py * kScreenWidth;
      for (int col = 0; col < 8; ++col) {
        const int px = glyphLeft + col;
        // The top bit of a glyph row is its leftmost pixel. Clear bits are skipped, so the
        // background shows through the text.
        if (!(glyph[row] & (0x80 >> col)) || px < 0 || px >= kScreenWidth || line[px] == colour) continue;
        line[px] = colour;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
    }
  }
  // `right` stays -1 when no pixel changed. Marking the starting values then would turn the empty
  // box into one larger than the screen.
  if (activePage_ == 0 && right >= 0) {
    MarkChanged(left, top);
    MarkChanged(right, bottom);
  }
  CommitChange();
}

unsigned GraphDevice::ImageSize(int x1, int y1, int x2, int y2) {
  RequireGraphics();
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  // Both corners belong to the image: (0, 0) to (9, 4) is 10 x 5 pixels, so 4 + 50 = 54 bytes, the
  // size GetImage gives its buffer.
  return static_cast<unsigned>(kImageHeader + width * height);
}

void GraphDevice::GetImage(int x1, int y1, int x2, int y2, ImageBuffer& image) {
  RequireGraphics();
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  image.assign(static_cast<std::size_t>(kImageHeader + width * height), 0);
  // Low byte first, as PutImage reads it back: a width of 640 is stored as 128 and 2, since 2 *
  // 256 + 128 = 640.
  image[0] = static_cast<std::uint8_t>(width & 0xFF);
  image[1] = static_cast<std::uint8_t>(width >> 8);
  image[2] = static_cast<std::uint8_t>(height & 0xFF);
  image[3] = static_cast<std::uint8_t>(height >> 8);
  const Page& page = pages_[activePage_];
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const int x = left + col, y = top + row;
      // Parts off the screen are stored as 0 rather than left out, so the image keeps the size
      // asked for.
      image[kImageHeader + row * width + col] = OnScreen(x, y) ? page[y * kScreenWidth + x] : 0;
    }
}

// Row by row over the part on the screen, each pixel as Plot would set it:
// the status panel's fields are blanked this way on every pass.
void GraphDevice::PutImage(int x, int y, const ImageBuffer& image, int /*mode*/) {
  RequireGraphics();
  if (image.size() < kImageHeader) return;
  const int width = image[0] | (image[1] << 8), height = image[2] | (image[3] << 8);
  // An image shorter than its header promises is ignored whole, since the row loop below reads by
  // that width and height.
  if (image.size() < static_cast<std::size_t>(kImageHeader + width * height)) return;
  // The range of image columns that land on the screen. For a width of 10, x = -3 leaves columns 3
  // to 9, and x = 635 leaves 0 to 4.
  const int firstCol = std::max(0, -x), endCol = std::min(width, kScreenWidth - x);
  const int firstRow = std::max(0, -y), endRow = std::min(height, kScreenHeight - y);
  std::uint8_t* page = pages_[activePage_].data();
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int row = firstRow; row < endRow && firstCol < endCol; ++row) {
    const std::uint8_t* from = image.data() + kImageHeader + row * width;
    std::uint8_t* to = page + (y + row) * kScreenWidth + x;
    // Only the stretch from the first pixel that differs to the last changes.
    if (std::memcmp(to + firstCol, from + firstCol, static_cast<std::size_t>(endCol - firstCol)) == 0) continue;
    // The scans need no bounds: memcmp has just found a difference, so each one stops at it.
    int rowLeft = firstCol, rowRight = endCol - 1;
    while (to[rowLeft] == from[rowLeft]) ++rowLeft;
    while (to[rowRight] == from[rowRight]) --rowRight;
    std::memcpy(to + rowLeft, from + rowLeft, static_cast<std::size_t>(rowRight - rowLeft + 1));
    left = std::min(left, x + rowLeft);
    right = std::max(right, x + rowRight);
    top = std::min(top, y + row);
    bottom = y + row;
  }
  if (activePage_ == 0 && right >= 0) {
    MarkChanged(left, top);
    MarkChanged(right, bottom);
  }
  CommitChange();
}

ScreenRect GraphDevice::DifferenceIn(const Page& seen, const ScreenRect& rect) const {
  // `right` is exclusive here, unlike in the drawing operations, so the width needs no + 1.
  int left = rect.x + rect.width, right = rect.x, top = -1, bottom = -1;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const auto now = seen.begin() + y * kScreenWidth + rect.x;
    const auto before = presented_.begin() + y * kScreenWidth + rect.x;
    const auto first = std::mismatch(now, now + rect.width, before).first;
    if (first == now + rect.width) continue;
    // As in ClearDevice, base() lands just past the last difference. In a rectangle from x = 100
    // with columns 110 and 120 differing, `left` becomes 110 and `right` 121, a width of 11.
    const auto last = std::mismatch(std::make_reverse_iterator(now + rect.width), std::make_reverse_iterator(first),
                                    std::make_reverse_iterator(before + rect.width))
                          .first.base();
    left = std::min(left, rect.x + static_cast<int>(first - now));
    right = std::max(right, rect.x + static_cast<int>(last - now));
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {};
  return {left, top, right - left, bottom - top + 1};
}

void GraphDevice::Compose(const ScreenRect& rect) {
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const int at = y * kScreenWidth + x;
      const std::uint8_t over = (*overlay_)[at];
      (*seen_)[at] = over == kSeeThrough ? pages_[0][at] : over;
    }
}

void GraphDevice::Present() {
  // Handled before the test for changes, so that a focus that moves without any drawing still
  // reaches the host.
  if (open_ && focus_ != toldFocus_) {
    toldFocus_ = focus_;
    host_.ShowFocus(focus_);
  }
  if (!open_ || changed_.Empty()) return;
  shownRects_.clear();
  const bool layered = overlayArea_.width > 0;
  const Page& seen = layered ? *seen_ : pages_[0];
  for (const ScreenRect& rect : changed_.Rects()) {
    // `seen_` is brought up to date only within the changed rectangles; elsewhere it may hold
    // older pixels.
    if (layered) Compose(rect);
    const ScreenRect difference = DifferenceIn(seen, rect);
    if (difference.width == 0) continue;
    // Keeps `presented_` in step with what the host is about to get, so the next Present compares
    // against it.
    CopyRect(seen, difference, presented_);
    shownRects_.push_back(difference);
  }
  changed_.Clear();
  if (!shownRects_.empty()) host_.Show(seen, shownRects_);
}

// Only the pixels whose layer changed count as changed, so a layer set anew
// after every key costs the host nothing where it stayed the same.
void GraphDevice::SetOverlay(const ScreenRect& area, std::span<const std::uint8_t> pixels) {
  if (!overlay_) {
    overlay_ = std::make_unique<Page>();
    overlay_->fill(kSeeThrough);
    seen_ = std::make_unique<Page>();
  }
  const auto inside = [](const ScreenRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  };
  // Marks a change whichever page is active, unlike Plot, because the layer lies over page 0 in
  // any case.
  const auto put = [this](int x, int y, std::uint8_t value) {
    std::uint8_t& pixel = (*overlay_)[y * kScreenWidth + x];
    if (pixel == value) return;
    pixel = value;
    MarkChanged(x, y);
  };
  const ScreenRect old = overlayArea_;
  // The short way reads whole rows without checking single pixels, so it demands an area fully on
  // the screen and an entry for each of its pixels.
  if (area == old && pixels.size() >= static_cast<std::size_t>(area.width) * area.height && area.x >= 0 &&
      area.y >= 0 && area.x + area.width <= kScreenWidth && area.y + area.height <= kScreenHeight) {
    // The common case, the same area again: rows that stayed are skipped whole.
    for (int y = area.y; y < area.y + area.height; ++y) {
      const std::uint8_t* now = pixels.data() + static_cast<std::size_t>(y - area.y) * area.width;
      std::uint8_t* was = overlay_->data() + y * kScreenWidth + area.x;
      if (std::equal(now, now + area.width, was)) continue;
      for (int x = 0; x < area.width; ++x) put(area.x + x, y, now[x]);
    }
    CommitChange();
    return;
  }
  for (int y = old.y; y < old.y + old.height; ++y)
    for (int x = old.x; x < old.x + old.width; ++x)
      if (!inside(area, x, y)) put(x, y, kSeeThrough);
  for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, kScreenHeight); ++y)
    for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, kScreenWidth); ++x) {
      // Counted from the area's own corner, not the clipped one: with area.x = -2, screen column 0
      // takes entry 2 of its row.
      const std::size_t at = static_cast<std::size_t>(y - area.y) * area.width + (x - area.x);
      // Where `pixels` is too short, the rest of the area shows page 0.
      put(x, y, at < pixels.size() ? pixels[at] : kSeeThrough);
    }
  overlayArea_ = area;
  CommitChange();
}

void GraphDevice::ClearOverlay() {
  if (overlayArea_.width == 0) return;
  // An empty area turns the old layer's entries see-through and marks them, so the next Present
  // shows page 0 there again.
  SetOverlay({}, {});
}

// Built afresh from page 0 and the layer, not taken from `seen_`, which lags behind until Present
// and covers only changed parts.
void GraphDevice::SeenPixels(Page& seen) const {
  seen = pages_[0];
  if (!overlay_) return;
  for (std::size_t at = 0; at < seen.size(); ++at)
    if ((*overlay_)[at] != kSeeThrough) seen[at] = (*overlay_)[at];
}

}  // namespace tharn
