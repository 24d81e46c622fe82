// The pointer at the main menu: a press on a command's line ("[ E ]  -  edit
// new map") types that command's letter, so the menu does with it what it
// does with the key. Everything else the pointer does there means nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/keys/pointer_meaning.h"

namespace tharn {

// The letter of the command line at screen pixel (x, y): its band of the
// menu box, from 4 pixel rows above its text to 3 below it.
std::optional<std::uint8_t> MenuLetterAt(int x, int y);

class MenuClicks final : public PointerMeaning {
 public:
  bool KeysFor(const HostEvent& pointer, std::vector<HostEvent>& keys) override;
};

}  // namespace tharn
