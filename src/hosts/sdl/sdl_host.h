// The window on a desktop: page 0 scaled to fill the window at 4:3, or by
// whole factors only, letterboxed in black (screen_scaler.h); keys from
// SDL's key and text events, and the pointer from its mouse events (which
// SDL makes of touches too), in screen pixels.
// The picture goes straight into the window's own surface, without a
// renderer or OpenGL, and only the rectangles that changed are converted
// and handed to the window system. Nothing is drawn unless the program shows
// a new picture or the window needs repainting, and every wait sleeps in
// SDL's event wait, so a program waiting for a key costs next to no
// processor time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "machine/graphics/screen_scaler.h"
#include "platform/host.h"
#include "platform/watch/file_watch.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace tharn {

// How the window starts: `scale` 0 opens it as large as fits the desktop
// (screen_placement.h). `programName` begins the line that says there is no
// window.
struct WindowOptions {
  bool fullScreen = false;
  int scale = 0;
  // Whole factors only, in the window and in full screen; else the picture
  // fills the window at any factor.
  bool wholeFactors = false;
  std::string programName;
  // The window's icon: colour numbers, `iconSize` pixels square, row by row.
  // None: the window system's own.
  std::vector<std::uint8_t> icon;
  int iconSize = 0;
  // The program's folder for what it can make again (Xlib's compiled
  // Compose table); empty: none.
  std::string cacheFolder;
};

class SdlHost : public Host {
 public:
  // `watch` (none: files are not watched) serves WatchFile.
  explicit SdlHost(WindowOptions options = {}, FileWatch* watch = nullptr);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  bool OpenDisplay(std::string& reason) override;
  void CloseDisplay() override;
  void Show(const Page& visible, std::span<const ScreenRect> changed) override;
  bool WaitEvent(HostEvent& event, int timeoutMs) override;
  void Sleep(int ms, std::vector<HostEvent>& arrived) override;
  void SetTitle(const std::string& title) override;
  // A native message box, above the window when there is one: Return
  // chooses `yes`, Esc `no`.
  ConfirmAnswer Confirm(const Confirmation& question) override;
  // The watch waits on a thread of its own, which wakes SDL's event wait
  // with an event when the file changed (sdl_file_watch.cpp).
  void WatchFile(const std::string& path) override;

 private:
  // Starts SDL's video part and makes the window.
  bool OpenWindow(std::string& reason);
  void Handle(const SDL_Event& event);
  void HandleKeyDown(const SDL_Event& event);
  void HandleText(const char* utf8);
  void HandleButton(const SDL_Event& event);
  // A place in the window's points as a screen pixel's column or row.
  int ScreenX(int windowX) const;
  int ScreenY(int windowY) const;
  int ToScreen(int point, bool across) const;
  void ToggleFullScreen();
  // Full screen as the window manager grants it, or, where none answers the
  // request, the window placed over the whole display by the program itself.
  void EnterFullScreen();
  void LeaveFullScreen();
  void RememberWindowedBox();
  void SettleFullScreen();
  bool FullScreenGranted();
  void CoverDisplay();
  void SetIcon();
  // The watch's thread, from the first file watched to the display's end.
  void StartWatching();
  void StopWatching();

  // The presentation: the window, its surface and what is painted into it
  // (the surface's part in sdl_window_surface.cpp).
  bool MakeWindow(std::string& reason);
  void CloseWindow();
  // Takes the window's surface again; false when it is the one taken before.
  bool RetakeSurface();
  void Repaint();
  void PaintChanged(std::span<const ScreenRect> changed);

  WindowOptions options_;
  std::string title_;
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  // The window's place and size before full screen, to go back to.
  int windowedX_ = 0, windowedY_ = 0;
  int windowedWidth_ = kScreenWidth;
  int windowedHeight_ = kScreenHeight;
  // Full screen made by the program itself: the window over the display.
  bool coveringDisplay_ = false;
  // A request for full screen went unanswered once: nothing manages the
  // windows, and the program covers the display itself from then on.
  bool unmanaged_ = false;
  // The window's surface as last taken (SDL owns it), and the screen's place
  // and colours in it.
  SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  ScreenScaling scaling_;
  // The last page shown, for repainting.
  Page shown_ = {};
  std::vector<SDL_Rect> updates_;
  // Events translated but not yet handed to the program.
  std::deque<HostEvent> pending_;
  // Set by a key press that gave its own code (or none): the text input that
  // SDL may send for the same press must not count a second time.
  bool dropText_ = false;
  FileWatch* watch_;
  std::thread watching_;
  std::uint32_t changeEventType_ = 0;  // SDL's number for the watch's event; 0 before it is registered
};

}  // namespace tharn
