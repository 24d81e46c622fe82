// The window on a desktop: page 0 scaled by a whole factor, nearest
// neighbour, letterboxed in black; keys from SDL's key and text events.
// Nothing is drawn unless the program shows a new picture or the window
// needs repainting, and every wait sleeps in SDL's event wait, so a program
// waiting for a key costs next to no processor time.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace tharn {

// How the window starts: `scale` 0 takes the largest whole factor that fits
// the desktop.
struct WindowOptions {
  bool fullScreen = false;
  int scale = 0;
};

class SdlHost : public Host {
 public:
  explicit SdlHost(WindowOptions options = {}) : options_(options) {}
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  bool OpenDisplay(std::string& reason) override;
  void CloseDisplay() override;
  void Show(const Page& visible) override;
  bool WaitEvent(HostEvent& event, int timeoutMs) override;
  void Sleep(int ms, std::vector<HostEvent>& arrived) override;
  void SetTitle(const std::string& title) override;
  // A native message box; Return chooses Quit, Esc Keep editing.
  bool ConfirmQuit() override;

 private:
  bool OpenWindow(std::string& reason);
  void Handle(const SDL_Event& event);
  void HandleKeyDown(const SDL_Event& event);
  void HandleText(const char* utf8);
  void Repaint();
  void ToggleFullScreen();

  WindowOptions options_;
  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoStarted_ = false;
  int windowedWidth_ = kScreenWidth;
  int windowedHeight_ = kScreenHeight;
  // The last page shown, in the texture's pixel format, for repainting.
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> shownPixels_ = {};
  // Events translated but not yet handed to the program.
  std::deque<HostEvent> pending_;
  // Set by a key press that gave its own code (or none): the text input that
  // SDL may send for the same press must not count a second time.
  bool dropText_ = false;
};

}  // namespace tharn
