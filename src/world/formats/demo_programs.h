// The demo world's own programs, as assembled from tools/demo-programs/: each
// draws the whole map from the blocks of the file it is in, so that a demo
// world played in an emulator shows the map as it was edited.
#pragma once

#include <cstdint>
#include <span>

namespace tharn {

struct DemoProgram {
  std::uint16_t address;  // where it is loaded, and where it starts
  std::span<const std::uint8_t> bytes;
};

// For the 48K snapshot: Z80 code, loaded and started at 0x6000.
extern const DemoProgram kSpectrumMapProgram;
// For the DOS .COM: x86 real-mode code, at CS:0x100, the file's first byte.
extern const DemoProgram kDosMapProgram;

}  // namespace tharn
