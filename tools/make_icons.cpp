// Draws the program's icon from the tile art and writes it into a folder at
// the sizes desktops ask for, as tharnwold-edit-N.png (N = 16, 32, 48, 64,
// 128, 256), and as tharnwold-edit.ico with all of them, for Windows.
//
// The icon (drawing/program_icon.h, which the window shows too) is scaled by
// whole factors, so every size stays sharp.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "drawing/program_icon.h"
#include "images/indexed_png.h"
#include "platform/command_arguments.h"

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
    PutLittleEndian(ico, 16, 1);  // colours in the palette
    PutLittleEndian(ico, 0, 1);   // reserved
    PutLittleEndian(ico, 1, 2);   // planes
    PutLittleEndian(ico, 4, 2);   // bits per pixel
    PutLittleEndian(ico, static_cast<std::uint32_t>(pngs[i].size()), 4);
    PutLittleEndian(ico, offset, 4);
    offset += static_cast<std::uint32_t>(pngs[i].size());
  }
  for (const auto& png : pngs) ico.insert(ico.end(), png.begin(), png.end());
  return ico;
}

const tharn::ProgramUsage kUsage = {
    .name = "make-icons",
    .usage = "usage: make-icons FOLDER\n",
    .help = "Writes the program's icons, tharnwold-edit-N.png and tharnwold-edit.ico, into FOLDER.\n",
};

}  // namespace

int main(int argc, char** argv) {
  const tharn::ParsedArguments parsed = tharn::ParseArguments({}, tharn::ArgumentsOf(argc, argv));
  if (const std::optional<int> ended = tharn::AnswerHelpOrRefusal(kUsage, parsed, std::cout, std::cerr)) return *ended;
  if (parsed.operands.size() != 1 || parsed.operands[0].empty()) {
    std::cerr << kUsage.usage;
    return 2;
  }
  const std::string& folder = parsed.operands[0];
  const std::vector<std::uint8_t> icon = tharn::DrawProgramIcon();
  std::vector<std::vector<std::uint8_t>> pngs;
  for (int size : kSizes) {
    pngs.push_back(tharn::EncodeIndexedPng(icon.data(), tharn::kProgramIconSize, tharn::kProgramIconSize,
                                           size / tharn::kProgramIconSize));
    if (!WriteFile(folder + "/tharnwold-edit-" + std::to_string(size) + ".png", pngs.back())) return 1;
  }
  return WriteFile(folder + "/tharnwold-edit.ico", IcoOf(pngs)) ? 0 : 1;
}
