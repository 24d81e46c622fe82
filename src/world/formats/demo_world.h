// A demo world of our own invention, made the same way every time: 64 x 61
// cells of mixed terrain and objects, some thirty irregular domains, keeps and
// citadels named by the position records, packed into a 48K snapshot
// "l1.sna" and a game executable "tharnwld.com". `make-demo-world` writes it
// for `make run`; the tests use it as their fixture.
#pragma once

#include <cstdint>
#include <vector>

namespace tharn {

struct DemoBlocks {
  std::vector<std::uint8_t> blockOne;  // 6098 bytes
  std::vector<std::uint8_t> blockTwo;  // 3968 bytes: 62 rows of area bytes
};

DemoBlocks MakeDemoBlocks();

// A 48K .sna: the register header and 48K of memory that holds both blocks,
// resuming in a program that draws the map from block 1.
std::vector<std::uint8_t> MakeDemoSnapshot();

// A .COM of the game's length holding both blocks, whose program draws the
// map from block 1 and returns to DOS at a key.
std::vector<std::uint8_t> MakeDemoGameExecutable();

// The demo world's files, by name, each with what makes it.
struct DemoFile {
  const char* name;
  std::vector<std::uint8_t> (*make)();
};
inline constexpr DemoFile kDemoFiles[] = {
    {"l1.sna", MakeDemoSnapshot},
    {"tharnwld.com", MakeDemoGameExecutable},
};

}  // namespace tharn
