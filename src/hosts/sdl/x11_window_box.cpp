#include "hosts/sdl/x11_window_box.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__has_include)
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define THARN_X11_WINDOW_BOX 1
#endif
#endif

namespace tharn {

#ifdef THARN_X11_WINDOW_BOX
namespace {

// Xlib as SDL loads it (it is not linked in), for as long as a question takes.
class Xlib {
 public:
  Xlib() : library_(SDL_LoadObject("libX11.so.6")) {
    loaded_ = library_ != nullptr && Find("XSync", sync) && Find("XGetWindowAttributes", getWindowAttributes) &&
              Find("XTranslateCoordinates", translateCoordinates);
  }
  ~Xlib() {
    if (library_ != nullptr) SDL_UnloadObject(library_);
  }
  Xlib(const Xlib&) = delete;
  Xlib& operator=(const Xlib&) = delete;
  bool loaded() const { return loaded_; }

  decltype(&XSync) sync = nullptr;
  decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&XTranslateCoordinates) translateCoordinates = nullptr;

 private:
  template <typename Function>
  bool Find(const char* name, Function& found) {
    found = reinterpret_cast<Function>(SDL_LoadFunction(library_, name));
    return found != nullptr;
  }

  void* library_;
  bool loaded_ = false;
};

}  // namespace

// On SDL's own connection, on the thread that handles its events: the
// answers are the server's after every request SDL has sent.
bool RealWindowBox(SDL_Window* window, SDL_Rect& box) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const Xlib x;
  if (!x.loaded()) return false;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  x.sync(display, False);
  XWindowAttributes attributes;
  if (x.getWindowAttributes(display, xwindow, &attributes) == 0) return false;
  int left = 0, top = 0;
  Window child = 0;
  if (x.translateCoordinates(display, xwindow, attributes.root, 0, 0, &left, &top, &child) == 0) return false;
  box = {left, top, attributes.width, attributes.height};
  return true;
}
#else
bool RealWindowBox(SDL_Window*, SDL_Rect&) { return false; }
#endif

}  // namespace tharn
