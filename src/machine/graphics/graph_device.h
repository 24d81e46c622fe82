// A software graphics device with the operations of the BGI interface that the
// program uses: two pages of 640 x 480 colour numbers, a current colour, a
// background colour and an active page. Page 0 is the one that is seen; the
// device hands it to the host whenever the program waits, with the
// rectangles in which it differs from what the host was shown last.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "machine/graphics/changed_area.h"
#include "platform/host.h"
#include "platform/text_sink.h"

namespace tharn {

// An image as GetImage captures it: a 4-byte header (width and height, 16 bits
// each, little-endian), then one colour number per pixel, row by row.
using ImageBuffer = std::vector<std::uint8_t>;

class GraphDevice {
 public:
  GraphDevice(Host& host, TextSink& out, TextSink& err);

  void InitGraph(int driver, int mode, const std::string& path);
  void CloseGraph();
  std::int16_t GetMaxX() const;
  std::int16_t GetMaxY() const;

  void ClearDevice();
  void SetBkColor(int colour);
  void SetColor(int colour);
  int GetColor() const { return colour_; }
  void SetActivePage(int page);
  void SetUserCharSize(int multX, int divX, int multY, int divY);
  void SetTextStyle(int font, int direction, int size);

  void Rectangle(int x1, int y1, int x2, int y2);
  void PutPixel(int x, int y, int colour);
  std::uint8_t GetPixel(int x, int y);
  void OutTextXY(int x, int y, const std::string& text);

  unsigned ImageSize(int x1, int y1, int x2, int y2);
  void GetImage(int x1, int y1, int x2, int y2, ImageBuffer& image);
  void PutImage(int x, int y, const ImageBuffer& image, int mode);

  // Hands page 0 to the host if it changed since it was last shown. A pixel
  // drawn over with its own colour, or changed and changed back, is no
  // change. The focus goes with it, when it moved.
  void Present();
  // The part of the screen the user works at (empty: none), which the host
  // may keep in view; it is no drawing.
  void SetFocus(const ScreenRect& area) { focus_ = area; }

  // A layer that the display shows over page 0, as a video overlay plane
  // would: where it holds a colour number, that colour is seen in place of
  // page 0's. No drawing operation reads or writes it, so the picture the
  // program draws and reads back (pages, GetPixel, GetImage) stays its own,
  // and taking the layer away shows page 0 exactly as it is.
  static constexpr std::uint8_t kSeeThrough = 0xFF;
  // The layer over `area`, one entry a pixel row by row (kSeeThrough where
  // page 0 shows); nothing of it elsewhere.
  void SetOverlay(const ScreenRect& area, std::span<const std::uint8_t> pixels);
  void ClearOverlay();
  // What the display shows: page 0 with the layer over it.
  void SeenPixels(Page& seen) const;

  // For tests and tools: the pixels of a page, whatever state the device is in.
  const Page& PagePixels(int page) const { return pages_[page & 1]; }
  bool IsOpen() const { return open_; }

 private:
  // Every drawing, text, image, colour and page operation starts here: on a
  // device that was never opened it reports the BGI error and ends the program.
  void RequireGraphics();
  void Plot(int x, int y, std::uint8_t colour);
  void MarkChanged(int x, int y);
  // Adds the box of the pixels the last operation changed on page 0 to the
  // changed area.
  void CommitChange();
  // The smallest rectangle inside `rect` in which `seen` differs from the
  // page the host was shown (empty when it does not).
  ScreenRect DifferenceIn(const Page& seen, const ScreenRect& rect) const;
  // Puts page 0 with the layer over it into `seen_`, within `rect`.
  void Compose(const ScreenRect& rect);

  Host& host_;
  TextSink& out_;
  TextSink& err_;
  bool open_ = false;
  Page pages_[2] = {};
  int activePage_ = 0;
  std::uint8_t colour_ = 15;
  std::uint8_t bkColour_ = 0;
  // Page 0 as the host was last shown it, and where page 0 may differ from it.
  Page presented_ = {};
  ChangedArea changed_;
  // The box of the pixels the current operation changed (empty: right < left).
  int opLeft_ = kScreenWidth, opTop_ = kScreenHeight, opRight_ = -1, opBottom_ = -1;
  std::vector<ScreenRect> shownRects_;
  ScreenRect focus_;
  ScreenRect toldFocus_;
  // The layer and its area (empty: none), and page 0 as seen through it;
  // made when first used.
  ScreenRect overlayArea_{};
  std::unique_ptr<Page> overlay_;
  std::unique_ptr<Page> seen_;
};

}  // namespace tharn
