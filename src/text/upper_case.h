// DOS's upper-casing, which the menu, the editor's keys and name matching
// share: the letters a to z alone, as the code page's other letters have no
// case the run time knows of.
#pragma once

#include <cstdint>

namespace tharn {

constexpr std::uint8_t UpCase(std::uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

}  // namespace tharn
