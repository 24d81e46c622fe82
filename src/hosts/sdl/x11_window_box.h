// Where a window really is on an X11 screen. SDL takes a request for full
// screen as granted and sizes its picture to the display at once; with no
// window manager to answer the request, nothing else changes, and the real
// window keeps its old place and size. Asking the X server tells the two
// apart.
#pragma once

#include <SDL.h>

namespace tharn {

// The window's place on the screen and its size, as the X server has them;
// false outside X11 (SDL's own idea of the window then stands).
bool RealWindowBox(SDL_Window* window, SDL_Rect& box);

}  // namespace tharn
