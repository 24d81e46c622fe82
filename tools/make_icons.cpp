// Draws the program's icon from the tile art and writes it into a folder at
// the sizes desktops ask for, as tharnwold-edit-N.png (N = 16, 32, 48, 64,
// 128, 256), and as tharnwold-edit.ico with all of them, for Windows.
//
// The icon (editor/program_icon.h) is scaled by whole factors, so every size
// stays sharp.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "editor/program_icon.h"
#include "images/png_image.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::cerr << "make-icons: cannot write " << path << '\n';
  return static_cast<bool>(out);
}

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An .ico file whose images are PNGs, as Windows takes them since Vista.
std::vector<std::uint8_t> IcoOf(const std::vector<std::vector<std::uint8_t>>& pngs) {
  std::vector<std::uint8_t> ico;
  PutLittleEndian(ico, 0, 2);  // reserved
  PutLittleEndian(ico, 1, 2);  // an icon
  PutLittleEndian(ico, static_cast<std::uint32_t>(pngs.size()), 2);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pngs.size());
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    const int size = kSizes[i];
    ico.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));  // 0 stands for 256
    ico.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
    PutLittleEndian(ico, 0, 2);   // no palette, reserved
    PutLittleEndian(ico, 1, 2);   // planes
    PutLittleEndian(ico, 24, 2);  // bits per pixel
    PutLittleEndian(ico, static_cast<std::uint32_t>(pngs[i].size()), 4);
    PutLittleEndian(ico, offset, 4);
    offset += static_cast<std::uint32_t>(pngs[i].size());
  }
  for (const auto& png : pngs) ico.insert(ico.end(), png.begin(), png.end());
  return ico;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: make-icons FOLDER\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage << "Writes the program's icons, tharnwold-edit-N.png and tharnwold-edit.ico, into FOLDER.\n";
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
    std::cerr << usage;
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<std::uint8_t> icon = tharn::DrawProgramIcon();
  std::vector<std::vector<std::uint8_t>> pngs;
  for (int size : kSizes) {
    pngs.push_back(tharn::EncodePng(icon.data(), tharn::kProgramIconSize, tharn::kProgramIconSize, size / tharn::kProgramIconSize));
    if (!WriteFile(folder + "/tharnwold-edit-" + std::to_string(size) + ".png", pngs.back())) return 1;
  }
  return WriteFile(folder + "/tharnwold-edit.ico", IcoOf(pngs)) ? 0 : 1;
}
