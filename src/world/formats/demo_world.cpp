#include "world/formats/demo_world.h"

#include <algorithm>
#include <array>

#include "world/formats/com_format.h"
#include "world/formats/demo_programs.h"
#include "world/formats/sna_format.h"
#include "world/edit_keys.h"
#include "world/world_image.h"

namespace tharn {

namespace {

constexpr int kDomains = 30;

// Terrain codes used in building the map.
enum Terrain : std::uint8_t {
  kMountains = 0, kCitadel = 1, kForest = 2, kHenge = 3, kTower = 4, kVillage = 5, kDowns = 6, kKeep = 7,
  kSnowHall = 8, kLake = 9, kFrozenWastes = 10, kRuin = 11, kLith = 12, kCavern = 13, kArmy = 14, kPlains = 15,
};

// The land most of a domain is made of, and what is strewn over it.
constexpr std::array<std::uint8_t, 5> kLandscapes = {kPlains, kForest, kDowns, kMountains, kFrozenWastes};
constexpr std::array<std::uint8_t, 14> kFeatures = {kMountains, kForest, kHenge, kTower, kVillage,
                                                     kDowns, kSnowHall, kLake, kFrozenWastes, kRuin,
                                                     kLith, kCavern, kArmy, kPlains};

// A small generator of our own, so the world is the same on every machine.
struct DemoRandom {
  std::uint32_t seed;
  std::uint32_t Next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  // A byte that no position record can mistake for a cell: x - 1 and y are below 64.
  std::uint8_t Filler() { return static_cast<std::uint8_t>(0x80 | (Next() & 0x7F)); }
};

struct Stronghold {
  int x, y;
};

struct Map {
  std::array<int, kMapCells> domain{};  // 0..kDomains - 1, per cell index - 1
  std::array<std::uint8_t, kMapCells> cell{};
  std::vector<Stronghold> strongholds;
};

int At(int x, int y) { return CellIndex(x, y) - 1; }

// Domains grow from their seeds one random border cell at a time, which gives
// contiguous regions with ragged edges.
void GrowDomains(DemoRandom& random, Map& map) {
  map.domain.fill(-1);
  std::vector<int> frontier;
  for (int d = 0; d < kDomains; ++d) {
    int cell;
    do cell = random.Below(kMapCells);
    while (map.domain[cell] >= 0);
    map.domain[cell] = d;
    frontier.push_back(cell);
  }
  while (!frontier.empty()) {
    const std::size_t pick = static_cast<std::size_t>(random.Below(static_cast<int>(frontier.size())));
    const int cell = frontier[pick];
    const int x = cell % kMapColumns + 1, y = cell / kMapColumns + 1;
    std::vector<int> open;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const int nx = x + s[0], ny = y + s[1];
      if (nx >= 1 && nx <= kMapColumns && ny >= 1 && ny <= kMapRows && map.domain[At(nx, ny)] < 0)
        open.push_back(At(nx, ny));
    }
    if (open.empty()) {
      frontier[pick] = frontier.back();
      frontier.pop_back();
      continue;
    }
    const int next = open[static_cast<std::size_t>(random.Below(static_cast<int>(open.size())))];
    map.domain[next] = map.domain[cell];
    frontier.push_back(next);
  }
}

void PaintLand(DemoRandom& random, Map& map) {
  for (int i = 0; i < kMapCells; ++i) {
    const int x = i % kMapColumns + 1, y = i / kMapColumns + 1;
    std::uint8_t terrain = kLandscapes[static_cast<std::size_t>(map.domain[i]) % kLandscapes.size()];
    if (random.Below(10) < 4) terrain = kFeatures[static_cast<std::size_t>(random.Below(kFeatures.size()))];
    std::uint8_t object = random.Below(10) == 0 ? static_cast<std::uint8_t>(1 + random.Below(15)) : 0;
    if (IsProtectedCell(x, y)) terrain = kPlains, object = 0;
    map.cell[i] = static_cast<std::uint8_t>(object * 16 + terrain);
  }
}

// A keep on the protected start cell first, then one or two strongholds in
// every domain, citadels and keeps by turns, some holding an object.
void PlaceStrongholds(DemoRandom& random, Map& map) {
  map.cell[At(22, 37)] = kKeep;
  map.strongholds.push_back({22, 37});
  for (int d = 0; d < kDomains; ++d) {
    const int count = 1 + random.Below(2);
    for (int placed = 0; placed < count;) {
      const int i = random.Below(kMapCells);
      const int x = i % kMapColumns + 1, y = i / kMapColumns + 1;
      const std::uint8_t terrain = map.cell[i] % 16;
      if (map.domain[i] != d || IsProtectedCell(x, y) || terrain == kCitadel || terrain == kKeep) continue;
      const std::uint8_t object = random.Below(4) == 0 ? static_cast<std::uint8_t>(1 + random.Below(15)) : 0;
      map.cell[i] = static_cast<std::uint8_t>(object * 16 + (map.strongholds.size() % 2 ? kCitadel : kKeep));
      map.strongholds.push_back({x, y});
      ++placed;
    }
  }
}

void PutRecord(std::vector<std::uint8_t>& blockOne, std::size_t offset, const Stronghold& s) {
  blockOne[offset] = static_cast<std::uint8_t>(s.x - 1);
  blockOne[offset + 1] = static_cast<std::uint8_t>(s.y);
}

// Every stronghold but the last is named in the stronghold table, the fourth
// once more near the table's end; the first 28 are named in the occupant table.
void WriteRecords(DemoRandom& random, const Map& map, std::vector<std::uint8_t>& blockOne) {
  for (std::size_t i = 0; i < kMapRegionOffset; ++i) blockOne[i] = random.Filler();
  const std::size_t named = map.strongholds.size() - 1;
  for (std::size_t i = 0; i < named; ++i) PutRecord(blockOne, kStrongholdTableOffset + 4 * i, map.strongholds[i]);
  PutRecord(blockOne, kStrongholdTableOffset + 4 * 200, map.strongholds[3]);
  for (std::size_t i = 0; i < 28 && i < named; ++i)
    PutRecord(blockOne, kOccupantTableOffset + 32 * i, map.strongholds[i]);
}

// The snapshot resumes by popping its program counter from the stack: the
// map program's start lies there, just below the program.
constexpr int kStackPointer = 0x5FFE;

std::vector<std::uint8_t> SnapshotHeader() {
  std::vector<std::uint8_t> h(kSnaHeaderBytes, 0);
  h[0] = 0x3F;                   // I
  h[15] = 0x3A, h[16] = 0x5C;    // IY as the ROM expects it
  h[19] = 0x04;                  // IFF2 set: interrupts on after the RETN
  h[23] = kStackPointer & 0xFF, h[24] = kStackPointer >> 8;
  h[kSnaInterruptModeByte] = 1;  // interrupt mode 1
  h[26] = 1;                     // blue border
  return h;
}

void PutBlocks(const DemoBlocks& blocks, const WorldFileKind& kind, std::vector<std::uint8_t>& file) {
  std::copy(blocks.blockOne.begin(), blocks.blockOne.end(), file.begin() + kind.blockOneOffset);
  std::copy(blocks.blockTwo.begin(), blocks.blockTwo.end(), file.begin() + kind.BlockTwoOffset());
}

}  // namespace

DemoBlocks MakeDemoBlocks() {
  DemoRandom random{20240611u};
  Map map;
  GrowDomains(random, map);
  PaintLand(random, map);
  PlaceStrongholds(random, map);

  DemoBlocks blocks{std::vector<std::uint8_t>(kBlockOneBytes), std::vector<std::uint8_t>(kAreaBytes)};
  WriteRecords(random, map, blocks.blockOne);
  std::copy(map.cell.begin(), map.cell.end(), blocks.blockOne.begin() + kMapRegionOffset);

  // Area ids spread over 0..63; bits 6 and 7 differ from domain to domain.
  for (int i = 0; i < kMapCells; ++i) {
    const int d = map.domain[i];
    blocks.blockTwo[i] = static_cast<std::uint8_t>(((d * 37) % 64) | ((d % 4) << 6));
  }
  // The 62nd row, never shown: the last row's areas with both high bits set.
  for (int x = 1; x <= kMapColumns; ++x)
    blocks.blockTwo[kMapCells + x - 1] = static_cast<std::uint8_t>((blocks.blockTwo[At(x, kMapRows)] & 0x3F) | 0xC0);
  return blocks;
}

std::vector<std::uint8_t> MakeDemoSnapshot() {
  std::vector<std::uint8_t> file(kSnaBytes, 0);
  const std::vector<std::uint8_t> header = SnapshotHeader();
  std::copy(header.begin(), header.end(), file.begin());
  auto memory = [&](int address) -> std::uint8_t& {
    return file[static_cast<std::size_t>(address) - kSnaFirstAddress + kSnaHeaderBytes];
  };

  // The screen: blank pixels under bands of paper colours.
  for (int a = 0x5800; a < 0x5B00; ++a) memory(a) = static_cast<std::uint8_t>(((((a - 0x5800) % 32) / 4) << 3) | 7);
  const DemoProgram& program = kSpectrumMapProgram;
  std::copy(program.bytes.begin(), program.bytes.end(), &memory(program.address));
  memory(kStackPointer) = program.address & 0xFF;
  memory(kStackPointer + 1) = program.address >> 8;
  // The memory above the program's page (which it uses as it runs), where
  // the game would be: a pattern, so that a save that failed to copy the
  // template shows.
  DemoRandom random{0x5A5Au};
  for (int a = program.address + 0x100; a <= 0xFFFF; ++a) memory(a) = static_cast<std::uint8_t>(random.Next());

  // The blocks go in last: the program reads them where they are.
  PutBlocks(MakeDemoBlocks(), kSnapshotFile, file);
  return file;
}

std::vector<std::uint8_t> MakeDemoGameExecutable() {
  std::vector<std::uint8_t> file(kComBytes, 0);
  // A .COM starts at its first byte: the map program.
  std::copy(kDosMapProgram.bytes.begin(), kDosMapProgram.bytes.end(), file.begin());
  DemoRandom random{0xC0C0u};
  for (std::size_t i = 256; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(random.Next());
  PutBlocks(MakeDemoBlocks(), kGameExecutableFile, file);
  return file;
}

}  // namespace tharn
