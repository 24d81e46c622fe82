// The machine under the program: a display that shows page 0 and a source of
// key events. The SDL window and the headless test bed both implement it; the
// graphics device and the keyboard services are written against it alone.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tharn {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// One drawing page: a colour number (0..15) per pixel, row by row from the top.
using Page = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// A rectangle of pixels: its top-left corner and its size.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const ScreenRect&) const = default;
};

// Copies one rectangle of a page into another.
inline void CopyRect(const Page& from, const ScreenRect& rect, Page& to) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const int at = y * kScreenWidth + rect.x;
    std::copy_n(from.begin() + at, rect.width, to.begin() + at);
  }
}

// What a pointer (mouse, pen, finger) did.
enum class PointerAction : std::uint8_t {
  Press,    // a button went down
  Move,     // it moved with a button down
  Release,  // the button came up
};
enum class PointerButton : std::uint8_t { Left, Right };

struct HostEvent {
  enum class Kind : std::uint8_t {
    Char,   // a key with a character: `code` is the DOS character
    Scan,   // a key without one: `code` is its PC scan code (ReadKey gives 0 first)
    Break,  // Ctrl-Break
    Close,  // the window was closed (or a headless script ran out)
    Screenshot,  // PrintScreen: a picture of the screen is wanted; no key for the program
    Play,        // the page's Play: the world in memory is to be played; no key for the program
    Pointer,     // the pointer: the fields below
    FileChanged,  // the file WatchFile named may have changed on the disk; no key for the program
  };
  Kind kind = Kind::Char;
  std::uint8_t code = 0;
  // A pointer event: what happened, with which button (a move: the one held
  // down), whether Shift was held, and where, in screen pixels. The host has
  // undone its window's scale and letterbox; a place outside 0..639 x 0..479
  // is off the screen. Whether Ctrl was held (or the page's Mark is on)
  // comes last.
  PointerAction action = PointerAction::Press;
  PointerButton button = PointerButton::Left;
  bool shift = false;
  std::int16_t x = 0, y = 0;
  bool ctrl = false;

  bool operator==(const HostEvent&) const = default;
};

inline HostEvent PointerEvent(PointerAction action, PointerButton button, bool shift, int x, int y,
                              bool ctrl = false) {
  return {HostEvent::Kind::Pointer, 0, action, button, shift,
          static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), ctrl};
}

// A question with two answers, asked in a message box of its own above the
// window: Return gives the first answer, Esc the second.
struct Confirmation {
  std::string title;  // the box's own title
  std::string text;
  std::string yes;    // the button Return chooses
  std::string no;     // the button Esc chooses
  // Where answering No loses something: the button of a host that cannot
  // tell Esc from closing the box (Windows), which Esc chooses there in No's
  // place and which counts as the box closed unanswered. Empty: none.
  std::string later{};
};

enum class ConfirmAnswer : std::uint8_t {
  Yes,
  No,
  NotAsked,  // the host cannot ask (no window, or the box could not be shown)
  Closed,    // the box was closed without an answer
};

class Host {
 public:
  virtual ~Host() = default;

  // Opens the display. False when there is none; `reason` is then the line
  // that tells the user why (it may stay empty).
  virtual bool OpenDisplay(std::string& reason) = 0;
  virtual void CloseDisplay() = 0;

  // Hands over the page that is to be seen, with the rectangles in which it
  // differs from the page shown before (on the first call: the whole page);
  // outside them it is the same. Called whenever the program is about to
  // wait, and only when something changed, so the picture is complete when
  // it reaches the screen.
  virtual void Show(const Page& visible, std::span<const ScreenRect> changed) = 0;

  // Waits up to `timeoutMs` milliseconds (negative: for ever) for the next
  // event. False when the time ran out first.
  virtual bool WaitEvent(HostEvent& event, int timeoutMs) = 0;

  // Sleeps about `ms` milliseconds while the display stays responsive; key
  // events that arrive meanwhile are appended to `arrived`, in order.
  virtual void Sleep(int ms, std::vector<HostEvent>& arrived) = 0;

  // The name the window shows; a host without a window ignores it.
  virtual void SetTitle(const std::string& /*title*/) {}
  // A line about what the screen points at now (the finding the problems
  // view went to), which the title carries too; empty: none. A host whose
  // title may not be seen (a page on a phone) shows it where it is seen,
  // and any other ignores it.
  virtual void SetNote(const std::string& /*note*/) {}
  // Whether the program's end now would lose edits, told with the title; a
  // host that can be left without the program's knowledge (a web page) asks
  // first then, and any other ignores it.
  virtual void SetUnsaved(bool /*unsaved*/) {}
  // Whether the program now reads typed text (a file name) rather than
  // single keys; a host whose device may lack a keyboard brings up one of
  // its own then, and any other ignores it.
  virtual void ExpectText(bool /*text*/) {}
  // The text read so far (code page 437), after every key while the program
  // reads text: a host that shows a field of its own for the typing shows
  // this in it, as the program holds it.
  virtual void ShowTypedText(const std::string& /*codes*/) {}
  // The part of the screen the user works at (the editor's cursor cell), or
  // an empty rectangle for none; a host that shows only a part of the
  // screen, enlarged, keeps it in view. Told at a wait, when it moved.
  virtual void ShowFocus(const ScreenRect& /*area*/) {}
  // Asks `question`. A host that cannot ask answers NotAsked, and the
  // program then changes nothing.
  virtual ConfirmAnswer Confirm(const Confirmation& /*question*/) { return ConfirmAnswer::NotAsked; }
  // From here on the file at `path` (as the program's file service names
  // it; empty: none) is watched: a FileChanged event comes once it may have
  // changed, written or replaced or removed by another program or by this
  // one. A host that cannot watch sends none.
  virtual void WatchFile(const std::string& /*path*/) {}
};

}  // namespace tharn
