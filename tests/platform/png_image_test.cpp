/*
 * Encodes small pictures of colour numbers with EncodePng and decodes them with stb_image, so that
 * an independent reader judges the encoder. The stb_image implementation is compiled here, limited
 * to PNG data in memory, with some warnings off just for its include.
 */
#include "platform/png_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wduplicated-branches"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/vga_palette.h"

namespace tharn {
namespace {

TEST(PngImage, DecodesToThePaletteColoursOfEveryPixelScaled) {
  // 3 x 2 colour numbers, all different, one of them above 15 (only its low nibble counts).
  const std::vector<std::uint8_t> colours = {0, 4, 15, 9, 14, 16 + 2};
  for (int scale : {1, 3}) {
    const std::vector<std::uint8_t> png = EncodePng(colours.data(), 3, 2, scale);
    ASSERT_FALSE(png.empty());
    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels gives RGB bytes whatever colour type the file has; channels only
    // receives the file's own count.
    stbi_uc* rgb = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(width, 3 * scale);
    EXPECT_EQ(height, 2 * scale);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Division leads each pixel back to its source: at scale 3, x = 7 and y = 4 give 1 * 3 + 2
        // = 5, where 18 & 15 is colour 2.
        const std::uint32_t want = kVgaPalette[colours[(y / scale) * 3 + x / scale] & 15];
        const stbi_uc* at = rgb + (y * width + x) * 3;
        EXPECT_EQ((std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2], want)
            << "scale " << scale << " at " << x << "," << y;
      }
    stbi_image_free(rgb);
  }
}

TEST(PngImage, RefusesAnEmptyPicture) {
  const std::uint8_t colour = 1;
  EXPECT_TRUE(EncodePng(&colour, 0, 1).empty());
  EXPECT_TRUE(EncodePng(&colour, 1, 1, 0).empty());
  EXPECT_TRUE(EncodePng(nullptr, 1, 1).empty());
}

}  // namespace
}  // namespace tharn
