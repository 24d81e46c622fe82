// Pictures of the screen as PNG files: colour numbers through the palette
// into 8-bit RGB, encoded in memory so that the caller decides how the bytes
// reach the disk.
#pragma once

#include <cstdint>
#include <vector>

namespace tharn {

// `colours` holds width x height colour numbers (0..15), row by row from the
// top; each becomes a `scale` x `scale` block of pixels. Empty on failure.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* colours, int width, int height, int scale = 1);

}  // namespace tharn
