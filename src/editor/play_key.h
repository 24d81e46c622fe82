// F5 plays the world in memory in an emulator. The editor and the main menu
// only notice the key; what playing means is the program's.
#pragma once

#include <cstdint>

namespace tharn {

// F5 arrives as 0 and then this scan code.
inline constexpr std::uint8_t kPlayScanCode = 63;

class PlayKey {
 public:
  // Starts the world in memory in an emulator and returns at once.
  virtual void Play() = 0;

 protected:
  ~PlayKey() = default;
};

}  // namespace tharn
