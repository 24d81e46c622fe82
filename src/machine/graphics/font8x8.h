// The device's built-in 8 x 8 bitmap font, of this program's own design.
#pragma once

#include <array>
#include <cstdint>

namespace tharn {

// One glyph: eight rows from the top; in each row bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// Glyphs for the character codes of code page 437, 0..255. Code 0, the
// space and the no-break space (255) are blank.
const Glyph& FontGlyph(std::uint8_t code);

}  // namespace tharn
