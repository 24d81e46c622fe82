// Pictures read back, for tests that compare what the program wrote or drew
// with a stored picture: stb's PNG reader, and the picture's pixels as the
// palette's colour numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tharn::testing {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row from the top
};

// The picture `png` holds; nothing, with the reason, when it holds none.
std::optional<DecodedPicture> DecodePng(const std::vector<std::uint8_t>& png, std::string& error);

// The colour number of every pixel, or nothing when a pixel is not one of the
// palette's sixteen colours.
std::optional<std::vector<std::uint8_t>> PaletteColoursOf(const DecodedPicture& picture);

// A file of tests/data, where the stored pictures are.
std::vector<std::uint8_t> ReadTestData(const std::string& name);
std::string TestDataPath(const std::string& name);

}  // namespace tharn::testing
