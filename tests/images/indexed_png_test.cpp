// The PNG encoder of the map pictures, the screenshots and the icons, decoded
// by stb's reader and compared pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <string>

#include "images/indexed_png.h"
#include "machine/graphics/vga_palette.h"
#include "support/png_reading.h"

namespace tharn {
namespace {

struct Encoder {
  const char* name;
  std::vector<std::uint8_t> (*encode)(const std::uint8_t* colours, int width, int height, int scale);
};

const Encoder kEncoders[] = {
    {"indexed", EncodeIndexedPng},
};

// Decodes `png` and compares every pixel with the palette colour of its source.
::testing::AssertionResult ShowsColours(const std::vector<std::uint8_t>& png, const std::vector<std::uint8_t>& colours,
                                        int width, int height, int scale) {
  std::string error;
  const std::optional<testing::DecodedPicture> picture = testing::DecodePng(png, error);
  if (!picture) return ::testing::AssertionFailure() << "does not decode: " << error;
  const int w = picture->width, h = picture->height;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  if (w != width * scale || h != height * scale) result = ::testing::AssertionFailure() << "size " << w << "x" << h;
  for (int y = 0; result && y < h; ++y)
    for (int x = 0; result && x < w; ++x) {
      const std::uint32_t want = kVgaPalette[colours[(y / scale) * width + x / scale] & 15];
      const std::uint32_t got = picture->rgb[static_cast<std::size_t>(y) * w + x];
      if (got != want) result = ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << got;
    }
  return result;
}

TEST(PngEncoders, DecodeToThePaletteColoursAtEveryScale) {
  // Odd widths, so that rows end in half a byte (one of a single pixel); all sixteen colours and
  // numbers above 15 (only the low nibble counts); runs and repeats that the
  // palette encoder turns into matches, and stretches without any.
  struct Picture {
    int width, height;
  };
  for (const Encoder& encoder : kEncoders)
    for (const Picture p : {Picture{1, 3}, Picture{13, 5}, Picture{448, 60}}) {
      std::vector<std::uint8_t> colours(static_cast<std::size_t>(p.width) * p.height);
      std::uint32_t seed = 7;
      for (std::size_t i = 0; i < colours.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        colours[i] = (i / 7) % 3 == 0 ? static_cast<std::uint8_t>(seed >> 24) : static_cast<std::uint8_t>(i % 17);
      }
      for (int scale : {1, 2, 3, 4}) {
        const std::vector<std::uint8_t> png = encoder.encode(colours.data(), p.width, p.height, scale);
        EXPECT_TRUE(ShowsColours(png, colours, p.width, p.height, scale))
            << encoder.name << ": " << p.width << " wide, scale " << scale;
      }
    }
}

TEST(PngEncoders, RefuseAnEmptyPicture) {
  const std::uint8_t colour = 1;
  for (const Encoder& encoder : kEncoders) {
    EXPECT_TRUE(encoder.encode(&colour, 0, 1, 1).empty()) << encoder.name;
    EXPECT_TRUE(encoder.encode(&colour, 1, 1, 0).empty()) << encoder.name;
    EXPECT_TRUE(encoder.encode(nullptr, 1, 1, 1).empty()) << encoder.name;
  }
}

}  // namespace
}  // namespace tharn
