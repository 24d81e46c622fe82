// Text in a layer over the screen, in the device's own font: what the map's
// views write beside the map, where the editor's own drawing stays as it is.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tharn {

// `text` with its top left at (x, y) of a layer `width` pixels wide, row by
// row: the pixels of the glyphs in `colour`, the others left as they are,
// as OutTextXY draws on a page. Pixels outside the layer are left out.
void PutLayerText(std::span<std::uint8_t> layer, int width, int x, int y, std::string_view text, std::uint8_t colour);

}  // namespace tharn
