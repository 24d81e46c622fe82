// Writes the Windows icon of the programs: the Keep tile of the map, drawn
// large on the tile's own yellow, as an .ico file holding PNG pictures of
// 32, 48 and 256 pixels. The build embeds app/windows/tharnwold-edit.ico,
// which this program made:
//
//   make-windows-icon app/windows/tharnwold-edit.ico
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "editor/tile_set.h"
#include "platform/png_image.h"

namespace {

constexpr int kKeepTile = 7;       // TerrainCode of a keep
constexpr int kCanvas = 16;        // the picture in colour cells, before scaling
constexpr std::uint8_t kYellow = 14;
constexpr int kSizes[] = {32, 48, 256};

// The tile at twice its size, one cell in from the top left.
std::vector<std::uint8_t> Canvas() {
  std::vector<std::uint8_t> colours(kCanvas * kCanvas, kYellow);
  tharn::ColourLetters letters;
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 7; ++column) {
      const std::uint8_t colour = letters.Lookup(tharn::TileArt[kKeepTile][row][column]);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) colours[(1 + 2 * row + dy) * kCanvas + 1 + 2 * column + dx] = colour;
    }
  return colours;
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-windows-icon OUTPUT.ico\n";
    return 2;
  }
  const std::vector<std::uint8_t> canvas = Canvas();
  std::vector<std::vector<std::uint8_t>> pictures;
  for (int size : kSizes) pictures.push_back(tharn::EncodePng(canvas.data(), kCanvas, kCanvas, size / kCanvas));

  // The icon directory: a header, one 16-byte entry per picture, then the pictures.
  std::vector<std::uint8_t> icon;
  PutLittleEndian(icon, 0, 2);  // reserved
  PutLittleEndian(icon, 1, 2);  // an icon
  PutLittleEndian(icon, static_cast<std::uint32_t>(pictures.size()), 2);
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].empty()) {
      std::cerr << "make-windows-icon: cannot encode the picture\n";
      return 1;
    }
    const int size = kSizes[i];
    icon.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));  // 0 stands for 256
    icon.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
    PutLittleEndian(icon, 0, 2);   // no palette, reserved
    PutLittleEndian(icon, 1, 2);   // colour planes
    PutLittleEndian(icon, 24, 2);  // bits per pixel: the pictures are RGB
    PutLittleEndian(icon, static_cast<std::uint32_t>(pictures[i].size()), 4);
    PutLittleEndian(icon, offset, 4);
    offset += static_cast<std::uint32_t>(pictures[i].size());
  }
  for (const auto& picture : pictures) icon.insert(icon.end(), picture.begin(), picture.end());

  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
  if (!out) {
    std::cerr << "make-windows-icon: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
