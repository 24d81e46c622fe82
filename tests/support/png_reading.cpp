/*
 * Decodes PNG bytes held in memory into packed RGB pixels, and turns such pixels back into palette
 * indices. The steps chain: ReadTestData gives the bytes, DecodePng the pixels and
 * PaletteColoursOf the colour numbers. The image library is compiled into this unit as static
 * functions, with its PNG decoder alone and no file access of its own, so files are read here
 * through a stream.
 */
#include "support/png_reading.h"

#include <fstream>
#include <iterator>

#include "machine/graphics/vga_palette.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#ifndef __clang__  // a warning of GCC's alone
#pragma GCC diagnostic ignored "-Wduplicated-branches"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace tharn::testing {

std::optional<DecodedPicture> DecodePng(const std::vector<std::uint8_t>& png, std::string& error) {
  DecodedPicture picture;
  int channels = 0;
  // The last argument makes the decoder deliver three bytes a pixel whatever the file holds, which
  // the 3 * i indexing below relies on; channels receives the file's own count.
  stbi_uc* rgb =
      stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &picture.width, &picture.height, &channels, 3);
  if (rgb == nullptr) {
    error = stbi_failure_reason();
    return std::nullopt;
  }
  const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
  picture.rgb.resize(pixels);
  for (std::size_t i = 0; i < pixels; ++i)
    picture.rgb[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
  stbi_image_free(rgb);
  return picture;
}

std::optional<std::vector<std::uint8_t>> PaletteColoursOf(const DecodedPicture& picture) {
  std::vector<std::uint8_t> colours;
  colours.reserve(picture.rgb.size());
  for (const std::uint32_t rgb : picture.rgb) {
    std::size_t c = 0;
    while (c < kVgaPalette.size() && kVgaPalette[c] != rgb) ++c;
    if (c == kVgaPalette.size()) return std::nullopt;
    colours.push_back(static_cast<std::uint8_t>(c));
  }
  return colours;
}

std::string TestDataPath(const std::string& name) { return std::string(THARN_TEST_DATA_DIR) + "/" + name; }

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadTestData(const std::string& name) {
  std::ifstream in(TestDataPath(name), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tharn::testing
