// The keyboard for a question's message box under X11 with no window manager.
// SDL's box is a window of its own, and with nobody to give it the focus the
// keys go on to the window that had it: Return and Esc would never reach the
// box. While a question is up, a helper process looks for the box (a window
// at the top that names ours as the window it belongs to), raises it and
// gives it the focus, as a window manager would. Under a window manager that
// frames its windows the box is inside a frame, the manager focuses it, and
// the helper finds nothing to do.
#pragma once

#include <SDL.h>


namespace tharn {

class DialogFocus {
 public:
  // Starts the helper for a box that `parent` is the parent of; nothing
  // outside X11.
  explicit DialogFocus(SDL_Window* parent);
  // Stops it (the box has gone).
  ~DialogFocus();
  DialogFocus(const DialogFocus&) = delete;
  DialogFocus& operator=(const DialogFocus&) = delete;

 private:
  int helper_ = 0;  // the helper process, if one was started
};

}  // namespace tharn
