/*
 * Stamps each character's 8 x 8 glyph into the caller's pixels, eight further right per character,
 * with no line wrapping.
 */
#include "drawing/layer_text.h"

#include "machine/graphics/font8x8.h"

namespace tharn {

void PutLayerText(std::span<std::uint8_t> layer, int width, int x, int y, std::string_view text, std::uint8_t colour) {
  const int height = static_cast<int>(layer.size()) / width;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const Glyph& glyph = FontGlyph(static_cast<std::uint8_t>(text[k]));
    const int left = x + 8 * static_cast<int>(k);
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const int px = left + col, py = y + row;
        // Bit 7 is the glyph's left column. Without the check on px, a pixel past the right edge
        // would land in the next row.
        if ((glyph[row] & (0x80 >> col)) && px >= 0 && px < width && py >= 0 && py < height)
          layer[static_cast<std::size_t>(py) * width + px] = colour;
      }
  }
}

}  // namespace tharn
