#include "hosts/sdl/dialog_focus.h"

#include <SDL_syswm.h>

#include <chrono>
#include <thread>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__has_include)
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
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
  decltype(&XGetInputFocus) getInputFocus;
  decltype(&XSync) sync;
};

template <typename Function>
bool Find(void* library, const char* name, Function& found) {
  found = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return found != nullptr;
}

bool LoadXlib(Xlib& x) {
  void* library = SDL_LoadObject("libX11.so.6");
  return library != nullptr && Find(library, "XOpenDisplay", x.openDisplay) &&
         Find(library, "XCloseDisplay", x.closeDisplay) && Find(library, "XDefaultRootWindow", x.defaultRootWindow) &&
         Find(library, "XQueryTree", x.queryTree) && Find(library, "XFree", x.free) &&
         Find(library, "XGetTransientForHint", x.getTransientForHint) &&
         Find(library, "XGetWindowAttributes", x.getWindowAttributes) &&
         Find(library, "XRaiseWindow", x.raiseWindow) && Find(library, "XSetInputFocus", x.setInputFocus) &&
         Find(library, "XGetInputFocus", x.getInputFocus) &&
         Find(library, "XSync", x.sync);
}

// A window at the top, shown, that belongs to `parent`; 0 for none.
Window BoxOf(const Xlib& x, Display* display, Window parent) {
  Window root = 0, up = 0, found = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (x.queryTree(display, x.defaultRootWindow(display), &root, &up, &children, &count) == 0) return 0;
  for (unsigned int i = count; i-- > 0 && found == 0;) {
    Window owner = 0;
    XWindowAttributes attributes;
    if (x.getTransientForHint(display, children[i], &owner) != 0 && owner == parent &&
        x.getWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
      found = children[i];
  }
  if (children != nullptr) x.free(children);
  return found;
}

// Looks for the box every 50 ms for up to 5 s, on a connection of its own.
void FocusTheBox(const Xlib& x, Window parent) {
  Display* display = x.openDisplay(nullptr);
  if (display == nullptr) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The box is given the focus once it has been shown a while (it takes its
  // keys only once it has drawn itself), unless it has it already.
  Window seen = 0;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Window box = BoxOf(x, display, parent);
    if (box != 0 && box == seen) {
      Window focused = 0;
      int revert = 0;
      x.getInputFocus(display, &focused, &revert);
      if (focused != box) {
        x.raiseWindow(display, box);
        x.setInputFocus(display, box, RevertToParent, CurrentTime);
        x.sync(display, False);
      }
      break;
    }
    seen = box;
  }
  x.closeDisplay(display);
}

}  // namespace

DialogFocus::DialogFocus(SDL_Window* parent) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (parent == nullptr || !SDL_GetWindowWMInfo(parent, &info) || info.subsystem != SDL_SYSWM_X11) return;
  static Xlib x;
  static const bool loaded = LoadXlib(x);
  if (!loaded) return;
  // A process of its own: Xlib serves one thread of a process at a time,
  // and the box's own connection is busy on this one.
  const Window window = info.info.x11.window;
  const pid_t helper = ::fork();
  if (helper == 0) {
    FocusTheBox(x, window);
    ::_exit(0);
  }
  helper_ = helper > 0 ? helper : 0;
}

DialogFocus::~DialogFocus() {
  if (helper_ == 0) return;
  ::kill(helper_, SIGKILL);
  ::waitpid(helper_, nullptr, 0);
}
#else
DialogFocus::DialogFocus(SDL_Window*) {}
DialogFocus::~DialogFocus() = default;
#endif

}  // namespace tharn
