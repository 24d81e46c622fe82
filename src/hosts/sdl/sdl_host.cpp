#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif
#if !defined(_WIN32) && defined(__has_include)
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define THARN_X11_ERRORS 1
#endif
#endif

#include "hosts/sdl/dialog_focus.h"
#include "hosts/sdl/question_processes.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/x11_compose_cache.h"
#include "hosts/sdl/x11_window_box.h"
#include "machine/graphics/vga_palette.h"
#include "text/code_page_437.h"

namespace tharn {

namespace {

constexpr const char* kWindowTitle = "MAP EDITOR FOR THARNWOLD";

// How long a window manager may take to answer a request for full screen.
constexpr Uint64 kFullScreenAnswerMs = 300;

// The window's size at the start, from the desktop's free area.
WindowSize OpeningSize(const WindowOptions& options) {
  SDL_Rect usable = {0, 0, kScreenWidth, kScreenHeight};
  if (options.scale == 0 && SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kScreenWidth, kScreenHeight};
  return OpeningWindowSize(usable.w, usable.h, options.scale,
                           options.wholeFactors ? ScreenFit::Whole : ScreenFit::Any);
}

// The bounds of the display the window is on.
bool DisplayOf(SDL_Window* window, SDL_Rect& bounds) {
  return SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) == 0;
}

// SDL falls back on drivers that draw into memory when there is no display;
// a window nobody can see is no display, unless it was asked for by name.
bool ShowsNothing(const char* driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && *asked != '\0') return false;
  return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

// The video drivers SDL tries in turn may write to standard error about
// displays that are not there (libwayland does, about XDG_RUNTIME_DIR). What
// went wrong is in SDL's error anyway, so their words are kept from the user.
int InitVideoQuietly(const std::string& cacheFolder) {
#ifdef _WIN32
  (void)cacheFolder;
  return SDL_InitSubSystem(SDL_INIT_VIDEO);
#else
  const ComposeCacheOffer composeCache(ComposeCacheFacts::OfThisProcess(cacheFolder));
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
  const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (saved >= 0) {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }
  if (null >= 0) ::close(null);
  return result;
#endif
}

// Why SDL found nothing to show a window on, in the environment's words.
std::string NoDisplayReason() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (x11 != nullptr && *x11 != '\0') return std::string("cannot reach the X display ") + x11;
  if (wayland != nullptr && *wayland != '\0') return std::string("cannot reach the Wayland display ") + wayland;
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// The one line standard error gets when there is no window.
std::string NoWindowLine(const std::string& programName, const std::string& reason) {
  return (programName.empty() ? "" : programName + ": ") + "cannot open a window (" + reason +
         "); it needs a graphical desktop (X11 or Wayland).";
}

#ifdef THARN_X11_ERRORS
// SDL wakes its own event wait by sending an event to the window over a
// second connection to the X server. One sent just before the window goes
// may reach the server after it went, and the error comes back when SDL
// closes that connection, after putting back the error handler it found
// when it started: Xlib's own then ends the program with code 1, as the
// user quits. With this handler in place first, such an error passes; every
// other still goes to Xlib's. (A C callback has no room for state of ours,
// hence the one static.)
XErrorHandler xlibErrorHandler = nullptr;

int PassGoneWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  return xlibErrorHandler != nullptr ? xlibErrorHandler(display, error) : 0;
}

// Xlib is the one SDL loads; it is not linked in.
void GuardAgainstGoneWindows() {
  if (xlibErrorHandler != nullptr) return;
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return;
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  const auto set = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
  if (set != nullptr) xlibErrorHandler = set(PassGoneWindows);
}
#else
void GuardAgainstGoneWindows() {}
#endif

// Milliseconds left until `deadline`, never below zero.
int MsUntil(Uint64 deadline) {
  const Uint64 now = SDL_GetTicks64();
  return now >= deadline ? 0 : static_cast<int>(deadline - now);
}

}  // namespace

SdlHost::SdlHost(WindowOptions options, FileWatch* watch) : options_(options), watch_(watch) {}
SdlHost::~SdlHost() { CloseDisplay(); }

bool SdlHost::OpenDisplay(std::string& reason) {
  if (OpenWindow(reason)) return true;
  reason = NoWindowLine(options_.programName, reason);
  return false;
}

bool SdlHost::OpenWindow(std::string& reason) {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");  // one screen pixel per pixel on Windows
  // The window's surface is to be the window system's own, not a texture on
  // OpenGL; without a GPU that costs many times what the program does. A
  // user's environment may still say otherwise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A click that brings the window to the front acts as well: SDL would
  // drop a click that comes within moments of the focus, and a window
  // manager that focuses on click makes that the first click of all.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  GuardAgainstGoneWindows();
  if (InitVideoQuietly(options_.cacheFolder) != 0) {
    reason = SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
    reason = NoDisplayReason();
    CloseDisplay();
    return false;
  }
  if (!MakeWindow(reason)) {
    // The driver has no surface of its own (Wayland's has none): SDL backs
    // one with a texture then. It settles that once per start of its video
    // part, so the video part starts again without the hint.
    CloseWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (InitVideoQuietly(options_.cacheFolder) != 0 || !MakeWindow(reason)) {
      if (reason.empty()) reason = SDL_GetError();
      CloseDisplay();
      return false;
    }
  }
  SDL_StartTextInput();
  return true;
}

// The window appears only once its surface is taken: a texture-backed
// surface may replace the window SDL first made, and nobody should see (or
// grab) the one that goes.
bool SdlHost::MakeWindow(std::string& reason) {
  const WindowSize size = OpeningSize(options_);
  windowedWidth_ = size.width;
  windowedHeight_ = size.height;
  windowedX_ = windowedY_ = SDL_WINDOWPOS_CENTERED;
  const Uint32 fullScreen = options_.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             windowedWidth_, windowedHeight_,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | fullScreen);
  if (window_ == nullptr || !RetakeSurface()) {
    reason = SDL_GetError();
    return false;
  }
  SetIcon();
  shown_.fill(0);
  SDL_ShowWindow(window_);
  if (options_.fullScreen) SettleFullScreen();
  Repaint();
  return true;
}

// Scaled by a whole factor, so that a window system that scales it down again
// keeps it sharp at the common sizes.
void SdlHost::SetIcon() {
  constexpr int kIconScale = 4;
  const int size = options_.iconSize;
  if (size <= 0 || options_.icon.size() != static_cast<std::size_t>(size) * size) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size * kIconScale, size * kIconScale, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // the window goes without
  for (int y = 0; y < size * kIconScale; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < size * kIconScale; ++x)
      row[x] = 0xFF000000u | kVgaPalette[options_.icon[(y / kIconScale) * size + x / kIconScale] & 15];
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlHost::CloseWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  surface_ = nullptr;
}

void SdlHost::CloseDisplay() {
  StopWatching();
  CloseWindow();
  if (videoStarted_) {
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    videoStarted_ = false;
  }
  pending_.clear();
}

void SdlHost::ToggleFullScreen() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0 && !coveringDisplay_)
    EnterFullScreen();
  else
    LeaveFullScreen();
  Repaint();
}

void SdlHost::EnterFullScreen() {
  RememberWindowedBox();
  if (unmanaged_) {
    CoverDisplay();
    return;
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SettleFullScreen();
}

// Back from full screen the window gets the size it had before, so that the
// window and SDL agree on it even where nothing manages the windows.
void SdlHost::LeaveFullScreen() {
  if (coveringDisplay_) {
    coveringDisplay_ = false;
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void SdlHost::RememberWindowedBox() {
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
}

// SDL sizes its surface to the display as soon as full screen is asked for.
// Where the window did not follow within moments, nobody manages the
// windows: SDL is told the window is no full screen after all, so that it
// sizes the surface to the real window again, and the window covers the
// display by itself, now and at every full screen after.
void SdlHost::SettleFullScreen() {
  if (FullScreenGranted()) return;
  SDL_SetWindowFullscreen(window_, 0);
  unmanaged_ = true;
  RememberWindowedBox();
  CoverDisplay();
}

// Whether the window covers its display, as the X server has it; outside
// X11, SDL's word that it does stands.
bool SdlHost::FullScreenGranted() {
  SDL_Rect display;
  if (!DisplayOf(window_, display)) return true;
  const Uint64 deadline = SDL_GetTicks64() + kFullScreenAnswerMs;
  for (;;) {
    SDL_Rect real;
    if (!RealWindowBox(window_, real) || SDL_RectEquals(&real, &display)) return true;
    if (SDL_GetTicks64() >= deadline) return false;
    SDL_Delay(10);
  }
}

// Where no window manager is, the window's place and size are the program's
// to set, and none comes between them and the screen.
void SdlHost::CoverDisplay() {
  SDL_Rect display;
  if (!DisplayOf(window_, display)) return;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_RaiseWindow(window_);
  coveringDisplay_ = true;
}

bool SdlHost::WaitEvent(HostEvent& event, int timeoutMs) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
  while (pending_.empty()) {
    if (window_ == nullptr) {
      // No window to wait on: the program cannot get another key.
      pending_.push_back({HostEvent::Kind::Close, 0});
      break;
    }
    SDL_Event sdlEvent;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&sdlEvent) : SDL_WaitEventTimeout(&sdlEvent, MsUntil(deadline));
    if (got == 0) {
      if (timeoutMs >= 0) return false;
      pending_.push_back({HostEvent::Kind::Close, 0});  // the event queue broke down
      break;
    }
    Handle(sdlEvent);
  }
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlHost::Sleep(int ms, std::vector<HostEvent>& arrived) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(ms, 0));
  for (;;) {
    arrived.insert(arrived.end(), pending_.begin(), pending_.end());
    pending_.clear();
    const int left = MsUntil(deadline);
    if (left == 0 || window_ == nullptr) return;
    SDL_Event sdlEvent;
    if (SDL_WaitEventTimeout(&sdlEvent, left) != 0) Handle(sdlEvent);
  }
}

void SdlHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      pending_.push_back({HostEvent::Kind::Close, 0});
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        Repaint();
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event);
      break;
    case SDL_KEYUP:
      dropText_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(event);
      break;
    case SDL_MOUSEMOTION:
      // Only with a button down: the program has no use for a pointer
      // that only hovers.
      if ((event.motion.state & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) != 0)
        pending_.push_back(PointerEvent(PointerAction::Move, (event.motion.state & SDL_BUTTON_LMASK) != 0
                                                                 ? PointerButton::Left
                                                                 : PointerButton::Right,
                                        false, ScreenX(event.motion.x), ScreenY(event.motion.y)));
      break;
    case SDL_TEXTINPUT:
      if (dropText_)
        dropText_ = false;
      else
        HandleText(event.text.text);
      break;
    default:
      // One report for what came meanwhile: the program reads the file anew.
      if (changeEventType_ != 0 && event.type == changeEventType_ &&
          (pending_.empty() || pending_.back().kind != HostEvent::Kind::FileChanged))
        pending_.push_back({HostEvent::Kind::FileChanged, 0});
      break;
  }
}

void SdlHost::HandleKeyDown(const SDL_Event& event) {
  const SDL_Keysym& keysym = event.key.keysym;
  if (keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
    // A picture of the screen, not a key: DOS had no code for it.
    if (event.key.repeat == 0) pending_.push_back({HostEvent::Kind::Screenshot, 0});
    dropText_ = true;
    return;
  }
  const bool enter = keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER;
  if (enter && (keysym.mod & KMOD_ALT) != 0) {
    // Alt+Enter belongs to the window, not to the program.
    if (event.key.repeat == 0) ToggleFullScreen();
    dropText_ = true;
    return;
  }
  const KeyOutcome outcome = TranslateKey(KeyOfSdl(keysym), ModifiersOfSdl(keysym.mod));
  dropText_ = outcome.kind != KeyOutcome::Kind::Text;
  if (outcome.kind == KeyOutcome::Kind::Event) pending_.push_back(outcome.event);
}

void SdlHost::HandleButton(const SDL_Event& event) {
  const Uint8 button = event.button.button;
  if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT) return;
  const PointerAction action = event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release;
  const SDL_Keymod held = SDL_GetModState();
  pending_.push_back(PointerEvent(action, button == SDL_BUTTON_LEFT ? PointerButton::Left : PointerButton::Right,
                                  (held & KMOD_SHIFT) != 0, ScreenX(event.button.x), ScreenY(event.button.y),
                                  (held & KMOD_CTRL) != 0));
}

// The window's points are its surface's pixels scaled by the display's
// density; in them the screen lies in the box of the placement. Off the
// screen (the letterbox, or beyond the window in a drag) stays off it, just
// past its edge.
int SdlHost::ScreenX(int windowX) const { return ToScreen(windowX, true); }
int SdlHost::ScreenY(int windowY) const { return ToScreen(windowY, false); }

int SdlHost::ToScreen(int point, bool across) const {
  int windowWidth = 0, windowHeight = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const int points = across ? windowWidth : windowHeight;
  const int pixels = across ? surfaceWidth_ : surfaceHeight_;
  const long long pixel = points > 0 ? static_cast<long long>(point) * pixels / points : point;
  const int at = static_cast<int>(std::clamp<long long>(pixel, -1, 1 << 20));
  return across ? ScreenColumnOf(scaling_.placement, at) : ScreenRowOf(scaling_.placement, at);
}

// Text comes as UTF-8; each character becomes its code page 437 code, and
// what the code page lacks is dropped.
void SdlHost::HandleText(const char* utf8) {
  for (const char code : TypedCodes(utf8)) pending_.push_back({HostEvent::Kind::Char, static_cast<std::uint8_t>(code)});
}

void SdlHost::SetTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
}

// Windows tells Esc from the box's close button not at all: both cancel the
// box. Where No loses something, Esc chooses the question's "later" button
// there instead, which keeps what the question is about; No is then a click,
// or Tab from the Return button and Space.
ConfirmAnswer SdlHost::Confirm(const Confirmation& question) {
  enum : int { kYes = 1, kNo = 2, kLater = 3 };
#ifdef _WIN32
  const bool later = !question.later.empty();
#else
  const bool later = false;
#endif
  // Shown from the last to the first: Return's button, No, then Later.
  std::vector<SDL_MessageBoxButtonData> buttons = {
      {later ? Uint32{0} : Uint32{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT}, kNo, question.no.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, question.yes.c_str()},
  };
  if (later) buttons.insert(buttons.begin(), {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kLater, question.later.c_str()});
  const SDL_MessageBoxData box = {SDL_MESSAGEBOX_WARNING,
                                  window_,
                                  question.title.c_str(),
                                  question.text.c_str(),
                                  static_cast<int>(buttons.size()),
                                  buttons.data(),
                                  nullptr};
  int chosen = kNo;
  // The window comes to the front with the question, so that the desktop
  // gives the box the keyboard; with no window manager to do so, the box
  // takes it itself (dialog_focus.h).
  if (window_ != nullptr) SDL_RaiseWindow(window_);
  {
    // The box's processes end with the program and hold none of its files;
    // SIGTERM and SIGHUP end the program while it waits for them
    // (question_processes.h).
    const QuestionProcesses processes;
    const DialogFocus focus(window_);
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return ConfirmAnswer::NotAsked;
  }
  Repaint();
  // A box closed by its window's close button chose no button: -1.
  if (chosen == kYes) return ConfirmAnswer::Yes;
  return chosen == kNo ? ConfirmAnswer::No : ConfirmAnswer::Closed;
}

}  // namespace tharn
