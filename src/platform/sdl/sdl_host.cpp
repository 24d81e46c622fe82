/*
 * Refuses to open a display, and answers each wait at once with a Close event.
 */
#include "platform/sdl/sdl_host.h"

namespace tharn {

bool SdlHost::OpenDisplay(std::string& reason) {
  reason = "the window back end is not built yet";
  return false;
}

bool SdlHost::WaitEvent(HostEvent& event, int) {
  event = {HostEvent::Kind::Close, 0};
  return true;
}

}  // namespace tharn
