/*
 * Turns colour numbers into an enlarged 24-bit RGB picture in memory and has stb encode it as PNG.
 * stb passes its output to a callback that appends to the result vector, so nothing here touches
 * the disk. A null source, a size of zero or below and an encoder failure all give the same empty
 * vector.
 */
#include "images/png_image.h"

#include "platform/graphics/vga_palette.h"

// stb's writer is a single header; its implementation is compiled here alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tharn {

namespace {

void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* from = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), from, from + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* colours, int width, int height, int scale) {
  std::vector<std::uint8_t> png;
  if (colours == nullptr || width <= 0 || height <= 0 || scale <= 0) return png;
  const int outWidth = width * scale;
  const int outHeight = height * scale;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(outWidth) * outHeight * 3);
  std::uint8_t* at = rgb.data();
  for (int y = 0; y < outHeight; ++y) {
    // With a scale of 2, output rows 0 and 1 both read source row 0, and rows 2 and 3 read row 1.
    const std::uint8_t* row = colours + static_cast<std::size_t>(y / scale) * width;
    for (int x = 0; x < outWidth; ++x) {
      const std::uint32_t colour = kVgaPalette[row[x / scale] & 15];
      *at++ = static_cast<std::uint8_t>(colour >> 16);
      *at++ = static_cast<std::uint8_t>(colour >> 8);
      *at++ = static_cast<std::uint8_t>(colour);
    }
  }
  // The last argument is the row stride in bytes, three a pixel. Clearing on failure keeps a
  // partly written picture from passing as a result.
  if (stbi_write_png_to_func(Append, &png, outWidth, outHeight, 3, rgb.data(), outWidth * 3) == 0) png.clear();
  return png;
}

}  // namespace tharn
