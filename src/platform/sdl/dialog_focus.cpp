/*
 * While a DialogFocus lives, a helper thread looks for a viewable top-level X11 window marked as
 * transient for `parent`, raises it and gives it the keyboard focus, once. The constructor starts
 * that thread only when SDL runs on X11 and every Xlib function is found; otherwise, or when built
 * without the Xlib headers, the object does nothing. The destructor ends the search and joins the
 * thread.
 */
#include "platform/sdl/dialog_focus.h"

#include <SDL_syswm.h>

#include <chrono>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__has_include)
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#define THARN_X11_DIALOG_FOCUS 1
#endif
#endif

namespace tharn {

#ifdef THARN_X11_DIALOG_FOCUS
namespace {

// Xlib as SDL loads it (it is not linked in), its functions looked up.
struct Xlib {
  decltype(&XOpenDisplay) openDisplay;
  decltype(&XCloseDisplay) closeDisplay;
  decltype(&XDefaultRootWindow) defaultRootWindow;
  decltype(&XQueryTree) queryTree;
  decltype(&XFree) free;
  decltype(&XGetTransientForHint) getTransientForHint;
  decltype(&XGetWindowAttributes) getWindowAttributes;
  decltype(&XRaiseWindow) raiseWindow;
  decltype(&XSetInputFocus) setInputFocus;
  decltype(&XSync) sync;
};

template <typename Function>
bool Find(void* library, const char* name, Function& found) {
  found = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return found != nullptr;
}

// The library stays loaded, since the pointers kept in `x` lead into it.
bool LoadXlib(Xlib& x) {
  void* library = SDL_LoadObject("libX11.so.6");
  return library != nullptr && Find(library, "XOpenDisplay", x.openDisplay) &&
         Find(library, "XCloseDisplay", x.closeDisplay) && Find(library, "XDefaultRootWindow", x.defaultRootWindow) &&
         Find(library, "XQueryTree", x.queryTree) && Find(library, "XFree", x.free) &&
         Find(library, "XGetTransientForHint", x.getTransientForHint) &&
         Find(library, "XGetWindowAttributes", x.getWindowAttributes) &&
         Find(library, "XRaiseWindow", x.raiseWindow) && Find(library, "XSetInputFocus", x.setInputFocus) &&
         Find(library, "XSync", x.sync);
}

// A window at the top, shown, that belongs to `parent`; 0 for none.
Window BoxOf(const Xlib& x, Display* display, Window parent) {
  Window root = 0, up = 0, found = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (x.queryTree(display, x.defaultRootWindow(display), &root, &up, &children, &count) == 0) return 0;
  // XQueryTree lists children from bottom to top, so counting down (2, 1, 0 for three) meets the
  // topmost match first.
  for (unsigned int i = count; i-- > 0 && found == 0;) {
    Window owner = 0;
    XWindowAttributes attributes;
    // Setting the focus to a window that is not viewable is an X error (BadMatch), so a box not
    // yet mapped is left for a later look.
    if (x.getTransientForHint(display, children[i], &owner) != 0 && owner == parent &&
        x.getWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
      found = children[i];
  }
  if (children != nullptr) x.free(children);
  return found;
}

// Looks for the box every 20 ms for up to 5 s, on a connection of its own.
void FocusTheBox(const Xlib& x, Window parent, const std::atomic<bool>& done) {
  Display* display = x.openDisplay(nullptr);
  if (display == nullptr) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done && std::chrono::steady_clock::now() < end) {
    if (const Window box = BoxOf(x, display, parent)) {
      x.raiseWindow(display, box);
      x.setInputFocus(display, box, RevertToParent, CurrentTime);
      x.sync(display, False);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  x.closeDisplay(display);
}

}  // namespace

DialogFocus::DialogFocus(SDL_Window* parent) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads the version from `info`, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (parent == nullptr || !SDL_GetWindowWMInfo(parent, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // Static, because the helper thread uses it after the constructor returns; a failed load is not
  // tried again.
  static Xlib x;
  static const bool loaded = LoadXlib(x);
  if (!loaded) return;
  const Window window = info.info.x11.window;
  helper_ = std::thread([this, window] { FocusTheBox(x, window, done_); });
}
#else
DialogFocus::DialogFocus(SDL_Window*) {}
#endif

DialogFocus::~DialogFocus() {
  // Set before the join, which would otherwise last until a box is found or the 5 s are over.
  done_ = true;
  if (helper_.joinable()) helper_.join();
}

}  // namespace tharn
