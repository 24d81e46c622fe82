// Pictures of 16-colour pixels as 4-bit palette PNG files: the map pictures,
// the screenshots and the icons. Encoded in memory, so that the caller decides
// how the bytes reach the disk, and fast enough to write a large scaled
// picture in a few milliseconds: every repeated row is a copy of the row
// above, and the copies are found by where they lie rather than searched for.
#pragma once

#include <cstdint>
#include <vector>

namespace tharn {

// `colours` holds width x height colour numbers (their low nibble counts),
// row by row from the top; each becomes a `scale` x `scale` block of pixels
// in the palette's colours. Empty when the sizes make no picture.
std::vector<std::uint8_t> EncodeIndexedPng(const std::uint8_t* colours, int width, int height, int scale = 1);

}  // namespace tharn
