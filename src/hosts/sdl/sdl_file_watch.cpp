// The file watch in the window's event wait. SDL waits on the window
// system alone, so the watch waits on a thread of its own, asleep in the
// system until the watched file changes; it then pushes an event of its own
// into SDL's queue, which ends the program's wait as a key would. Nothing
// runs while nothing changes.
#include <SDL.h>

#include "hosts/sdl/sdl_host.h"

namespace tharn {

void SdlHost::WatchFile(const std::string& path) {
  if (watch_ == nullptr) return;
  watch_->Watch(path);
  if (!path.empty()) StartWatching();
}

// The event's number is registered with SDL once its events run.
void SdlHost::StartWatching() {
  if (watching_.joinable() || !videoStarted_) return;
  if (changeEventType_ == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) return;  // SDL has no numbers left: nothing is watched
    changeEventType_ = type;
  }
  watching_ = std::thread([watch = watch_, type = changeEventType_] {
    while (watch->AwaitChange()) {
      SDL_Event event{};
      event.type = type;
      SDL_PushEvent(&event);
    }
  });
}

void SdlHost::StopWatching() {
  if (!watching_.joinable()) return;
  watch_->Interrupt();
  watching_.join();
}

}  // namespace tharn
