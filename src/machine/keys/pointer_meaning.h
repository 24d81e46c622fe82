// What a pointer event means to the part of the program that reads the next
// key: the keys it stands for there, which the keyboard then hands out as if
// they had been typed. A pointer adds no command of its own, so every rule of
// the keys holds for it. Whoever reads a key says what the pointer means at
// that moment; a read that gives no meaning drops pointer events.
#pragma once

#include <vector>

#include "platform/host.h"

namespace tharn {

class PointerMeaning {
 public:
  // Appends to `keys` (each a Char or Scan event) what `pointer` stands for
  // now, when every key before it has been read. True when the event is
  // done; false to be asked again about the same event once those keys have
  // been read, so that what comes next can depend on what they did.
  virtual bool KeysFor(const HostEvent& pointer, std::vector<HostEvent>& keys) = 0;

 protected:
  ~PointerMeaning() = default;
};

}  // namespace tharn
