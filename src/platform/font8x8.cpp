// Placeholder: every printable character is a hollow box until the real
// glyph table lands.
#include "platform/font8x8.h"

namespace tharn {

const Glyph& FontGlyph(std::uint8_t code) {
  static const Glyph blank{};
  static const Glyph box{0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
  return (code > 32 && code < 127) ? box : blank;
}

}  // namespace tharn
