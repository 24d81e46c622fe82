/*
 * Connects the program to the page's canvas, input and status displays. Show turns palette indexes
 * into canvas pixels in rgba_ and passes on the changed rectangles, but only between OpenDisplay
 * and CloseDisplay. Events come from the page as single numbers, which DecodeEvent unpacks and
 * EncodeEvent makes. Waiting for an event, sleeping and confirming suspend the program until the
 * page answers.
 */
#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>

#include "machine/graphics/vga_palette.h"
#include "text/code_page_437.h"

namespace tharn {

namespace {

// clang-format off
EM_JS(int, PageOpenDisplay, (), { return Module.page.openDisplay() ? 1 : 0; });
EM_JS(void, PageCloseDisplay, (), { Module.page.closeDisplay(); });
EM_JS(void, PagePutRect, (const void* pixels, int x, int y, int width, int height), {
  Module.page.putRect(HEAPU8, pixels, x, y, width, height);
});
// Resolves with the next event's number, or -1 when `timeoutMs` ran out first
// (a negative timeout waits for ever).
EM_ASYNC_JS(int, PageNextEvent, (int timeoutMs), { return await Module.page.nextEvent(timeoutMs); });
EM_ASYNC_JS(int, PageConfirm, (const char* title, const char* text, const char* yes, const char* no), {
  return await Module.page.confirm(UTF8ToString(title), UTF8ToString(text), UTF8ToString(yes), UTF8ToString(no));
});
EM_JS(void, PageSetTitle, (const char* title), { Module.page.setTitle(UTF8ToString(title)); });
EM_JS(void, PageSetNote, (const char* note), { Module.page.setNote(UTF8ToString(note)); });
EM_JS(void, PageSetUnsaved, (int unsaved), { Module.page.setUnsaved(unsaved !== 0); });
EM_JS(void, PageExpectText, (int text), { Module.page.expectText(text !== 0); });
EM_JS(void, PageShowTypedText, (const char* text), { Module.page.showTypedText(UTF8ToString(text)); });
EM_JS(void, PageShowFocus, (int x, int y, int width, int height), { Module.page.showFocus(x, y, width, height); });
EM_JS(void, PageWatchFile, (const char* path), { Module.page.watchFile(UTF8ToString(path)); });
// clang-format on

// The palette as the canvas's bytes lie in memory: R, G, B, A.
constexpr std::uint32_t CanvasColour(std::uint32_t rgb) {
  // Red and blue change places because WebAssembly stores the low byte first: 0x112233 becomes
  // 0xFF332211, which lies in memory as 11 22 33 FF.
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

int MsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace

namespace {

// Pointer events lie above every key's number: their place (one more than
// x and y, so that just off the screen's left and top fits) and what
// happened in the low five bits.
constexpr int kPointerNumbers = 4096;
// The two extra columns stand for -1 and kScreenWidth, just off either side.
constexpr int kPlaceWidth = kScreenWidth + 2;

// `size` itself is allowed, so a pointer past the right or bottom edge stays off the screen
// instead of landing on the last pixel.
int Clamped(int value, int size) { return std::clamp(value, -1, size); }

}  // namespace

int EncodeEvent(const HostEvent& event) {
  // Kind 2 with code 65 gives 577. DecodeEvent tells keys from pointers by size alone, so these
  // kinds must stay below 16 to keep under 4096.
  if (event.kind != HostEvent::Kind::Pointer) return static_cast<int>(event.kind) * 256 + event.code;
  const int place = (Clamped(event.y, kScreenHeight) + 1) * kPlaceWidth + Clamped(event.x, kScreenWidth) + 1;
  // Bits 0 and 1 hold the action, bit 2 the button, bit 3 Shift and bit 4 Ctrl: action 1 with
  // button 1 and Shift is 1 + 4 + 8 = 13.
  const int what = static_cast<int>(event.action) | static_cast<int>(event.button) << 2 | (event.shift ? 1 : 0) << 3 |
                   (event.ctrl ? 1 : 0) << 4;
  return kPointerNumbers + place * 32 + what;
}

HostEvent DecodeEvent(int number) {
  if (number < kPointerNumbers)
    return {static_cast<HostEvent::Kind>(number / 256), static_cast<std::uint8_t>(number % 256)};
  // For 4109 the place is 0 and the rest 13, which gives x and y of -1, action 1, button 1 and
  // Shift. The number must not be negative; the callers here test that first.
  const int place = (number - kPointerNumbers) / 32, what = (number - kPointerNumbers) % 32;
  return PointerEvent(static_cast<PointerAction>(what & 3), static_cast<PointerButton>(what >> 2 & 1), (what & 8) != 0,
                      place % kPlaceWidth - 1, place / kPlaceWidth - 1, (what & 16) != 0);
}

WebHost::WebHost() : rgba_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, CanvasColour(kVgaPalette[0])) {}

bool WebHost::OpenDisplay(std::string& reason) {
  open_ = PageOpenDisplay() != 0;
  if (!open_) reason = "The page has no canvas to draw on.";
  return open_;
}

void WebHost::CloseDisplay() {
  if (open_) PageCloseDisplay();
  open_ = false;
}

void WebHost::Show(const Page& visible, std::span<const ScreenRect> changed) {
  if (!open_) return;
  for (const ScreenRect& rect : changed) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      // The same index serves both pictures, as both have rows of kScreenWidth. Nothing is
      // clipped, so the rectangles must lie within the screen.
      const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + rect.x;
      for (int x = 0; x < rect.width; ++x) rgba_[at + x] = CanvasColour(kVgaPalette[visible[at + x] & 15]);
    }
    // The pointer is to the whole picture's first pixel, not the rectangle's.
    PagePutRect(rgba_.data(), rect.x, rect.y, rect.width, rect.height);
  }
}

bool WebHost::WaitEvent(HostEvent& event, int timeoutMs) {
  const int number = PageNextEvent(timeoutMs < 0 ? -1 : timeoutMs);
  // The time ran out, and `event` keeps its old value.
  if (number < 0) return false;
  event = DecodeEvent(number);
  return true;
}

void WebHost::Sleep(int ms, std::vector<HostEvent>& arrived) {
  const auto start = std::chrono::steady_clock::now();
  // The rest is measured from the start each time, so events do not lengthen the sleep: of 100 ms,
  // an event after 30 leaves 70. The test also keeps a negative timeout, which would wait for
  // ever, from reaching the page.
  for (int left = ms; left > 0; left = ms - MsSince(start)) {
    const int number = PageNextEvent(left);
    if (number >= 0) arrived.push_back(DecodeEvent(number));
  }
}

void WebHost::SetTitle(const std::string& title) {
  // The page is called only when the text changes, so callers may set it as often as they like.
  if (title == title_) return;
  title_ = title;
  PageSetTitle(title_.c_str());
}

void WebHost::SetNote(const std::string& note) {
  if (note == note_) return;
  note_ = note;
  PageSetNote(note_.c_str());
}

ConfirmAnswer WebHost::Confirm(const Confirmation& question) {
  const int answer =
      PageConfirm(question.title.c_str(), question.text.c_str(), question.yes.c_str(), question.no.c_str());
  // A positive answer is yes, 0 is no, and a negative one means closed without a choice.
  return answer > 0 ? ConfirmAnswer::Yes : answer == 0 ? ConfirmAnswer::No : ConfirmAnswer::Closed;
}

void WebHost::ExpectText(bool text) { PageExpectText(text ? 1 : 0); }

// The converted string lives until the call returns, which is long enough because the page's side
// copies it at once.
void WebHost::ShowTypedText(const std::string& codes) { PageShowTypedText(Utf8OfCp437(codes).c_str()); }

void WebHost::ShowFocus(const ScreenRect& area) { PageShowFocus(area.x, area.y, area.width, area.height); }
void WebHost::WatchFile(const std::string& path) { PageWatchFile(path.c_str()); }

void WebHost::SetUnsaved(bool unsaved) {
  if (unsaved == unsaved_) return;
  unsaved_ = unsaved;
  PageSetUnsaved(unsaved ? 1 : 0);
}

}  // namespace tharn
