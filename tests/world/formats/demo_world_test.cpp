/*
 * Checks the generated demo world at three levels: the raw blocks, the two files that carry them,
 * and the command-line tool that writes those files. The fixture builds the blocks afresh for each
 * test and reads them by 1-based column and row, so the tests on terrain, domains and strongholds
 * share one view of the layout. The program tests translate between file offsets and memory
 * addresses, to show that the embedded programs and the map data agree. The last tests run outside
 * programs through a shell and skip where these are not available.
 */
#include "world/formats/demo_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <set>
#include <string>

#include "support/temp_folder.h"
#include "world/formats/demo_programs.h"
#include "world/formats/world_file_kinds.h"
#include "world/world_image.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

// Column and row pairs, counted from 1 as in the fixture. The stronghold test expects exactly one
// of them, (22, 37), to be a stronghold.
constexpr int kProtected[10][2] = {{13, 41}, {46, 60}, {30, 8}, {10, 18}, {27, 5},
                                   {22, 37}, {60, 35}, {34, 39}, {24, 22}, {58, 9}};

bool IsProtected(int x, int y) {
  for (const auto& c : kProtected)
    if (c[0] == x && c[1] == y) return true;
  return false;
}

class DemoWorld : public ::testing::Test {
 protected:
  // CellIndex counts from 1, hence the - 1. The low four bits of the byte are the terrain and the
  // high four the object: 0x37 is terrain 7 with object 3.
  std::uint8_t Cell(int x, int y) const { return blocks.blockOne[kMapRegionOffset + CellIndex(x, y) - 1]; }
  // The remainder drops the two high bits, which are no part of the domain number: 0xC5 is domain
  // 5.
  std::uint8_t Area(int x, int y) const { return blocks.blockTwo[CellIndex(x, y) - 1] % 64; }
  bool IsStronghold(int x, int y) const { return Cell(x, y) % 16 == 1 || Cell(x, y) % 16 == 7; }
  // How many records of a table, from `first` up to `end`, name (x, y).
  int Named(std::size_t first, std::size_t stride, std::size_t end, int x, int y) const {
    int count = 0;
    // A record starts with the column less one, then the row as it is, so (22, 37) is stored as
    // 21, 37. The bound p + 1 < end keeps both bytes inside the table.
    for (std::size_t p = first; p + 1 < end; p += stride)
      count += blocks.blockOne[p] == x - 1 && blocks.blockOne[p + 1] == y;
    return count;
  }
  // The tables lie back to back: this one ends where the occupant table starts, and that one ends
  // where the map begins.
  int InStrongholdTable(int x, int y) const { return Named(kStrongholdTableOffset, 4, kOccupantTableOffset, x, y); }
  int InOccupantTable(int x, int y) const { return Named(kOccupantTableOffset, 32, kMapRegionOffset, x, y); }

  DemoBlocks blocks = MakeDemoBlocks();
};

TEST_F(DemoWorld, IsTheSameEveryTimeAndSitsInBothFilesAtTheBlockOffsets) {
  const Bytes sna = MakeDemoSnapshot(), com = MakeDemoGameExecutable();
  EXPECT_EQ(sna, MakeDemoSnapshot());
  EXPECT_EQ(com, MakeDemoGameExecutable());
  // 49179 is a 27-byte header and 49152 bytes of memory. The sizes are asserted so that the
  // comparisons below cannot run past the end of a short file.
  ASSERT_EQ(sna.size(), 49179u);
  ASSERT_EQ(com.size(), 57468u);
  for (const auto& [file, kind] : {std::pair{&sna, &kSnapshotFile}, std::pair{&com, &kGameExecutableFile}}) {
    EXPECT_TRUE(std::equal(blocks.blockOne.begin(), blocks.blockOne.end(), file->begin() + kind->blockOneOffset));
    EXPECT_TRUE(std::equal(blocks.blockTwo.begin(), blocks.blockTwo.end(), file->begin() + kind->BlockTwoOffset()));
  }
}

TEST_F(DemoWorld, HasEveryTerrainAndObjectsHereAndThere) {
  std::set<int> terrains;
  int withObject = 0;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      terrains.insert(Cell(x, y) % 16);
      withObject += Cell(x, y) / 16 != 0;
    }
  EXPECT_EQ(terrains.size(), 16u);
  EXPECT_GT(withObject, 100);
  EXPECT_LT(withObject, kMapCells / 2);
}

// Each domain is one piece of land, reachable cell to cell from any of its cells.
TEST_F(DemoWorld, DomainsAreContiguousRegionsWithBothHighBitsInUse) {
  std::set<int> ids;
  for (int i = 0; i < kMapCells; ++i) ids.insert(blocks.blockTwo[i] % 64);
  EXPECT_GE(ids.size(), 20u);
  EXPECT_LE(ids.size(), 40u);
  for (int id : ids) {
    // One element more than there are cells, because CellIndex starts at 1.
    std::vector<bool> seen(kMapCells + 1, false);
    std::vector<std::pair<int, int>> todo;
    int total = 0;
    for (int y = 1; y <= kMapRows; ++y)
      for (int x = 1; x <= kMapColumns; ++x)
        if (Area(x, y) == id) {
          ++total;
          if (todo.empty() && !seen[CellIndex(x, y)]) todo.push_back({x, y}), seen[CellIndex(x, y)] = true;
        }
    int reached = 0;
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      ++reached;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        // The bounds come first, so that CellIndex and Area are not asked about a cell off the
        // map.
        if (nx < 1 || nx > kMapColumns || ny < 1 || ny > kMapRows || seen[CellIndex(nx, ny)] || Area(nx, ny) != id)
          continue;
        // Marked when queued, not when taken out, so a cell with several neighbours in the domain
        // is counted once.
        seen[CellIndex(nx, ny)] = true;
        todo.push_back({nx, ny});
      }
    }
    // A domain of 30 cells split into 20 and 10 would reach 20 or 10, never 30.
    EXPECT_EQ(reached, total) << "domain " << id;
  }
  bool bit6 = false, bit7 = false, hiddenRow = false;
  for (std::size_t i = 0; i < blocks.blockTwo.size(); ++i) {
    bit6 |= (blocks.blockTwo[i] & 0x40) != 0;
    bit7 |= (blocks.blockTwo[i] & 0x80) != 0;
    // Block two is longer than the map; the bytes past kMapCells belong to no visible cell, and
    // some of them must be set.
    hiddenRow |= i >= static_cast<std::size_t>(kMapCells) && blocks.blockTwo[i] != 0;
  }
  EXPECT_TRUE(bit6 && bit7 && hiddenRow);
}

TEST_F(DemoWorld, StrongholdsAreNamedByThePositionRecords) {
  int strongholds = 0, unnamed = 0, namedTwice = 0, onProtected = 0, inBoth = 0;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      const int s = InStrongholdTable(x, y), o = InOccupantTable(x, y);
      if (!IsStronghold(x, y)) {
        EXPECT_EQ(s + o, 0) << "a record names (" << x << ", " << y << "), which is no stronghold";
        continue;
      }
      ++strongholds;
      unnamed += s + o == 0;
      // Twice means two records in the same table; one record in each table is counted by inBoth
      // instead.
      namedTwice += s == 2 || o == 2;
      inBoth += s > 0 && o > 0;
      if (IsProtected(x, y)) {
        ++onProtected;
        EXPECT_GT(s, 0);
        EXPECT_GT(o, 0);
      }
    }
  EXPECT_GE(strongholds, 30);
  // The demo holds exactly one stronghold without a record and one with a double record, so both
  // irregular cases are present.
  EXPECT_EQ(unnamed, 1);
  EXPECT_EQ(namedTwice, 1);
  EXPECT_EQ(onProtected, 1);
  EXPECT_GE(inBoth, 20);
  EXPECT_TRUE(IsStronghold(22, 37));
}

// The register header resumes in the map program: its start is the return
// address on the stack, and it ends in a loop of EI, HALT and a jump back.
TEST_F(DemoWorld, TheSnapshotResumesInItsMapProgram) {
  const Bytes sna = MakeDemoSnapshot();
  // Memory from address 16384 follows the 27-byte header, so address 0x6000 is at offset 8219.
  auto memory = [&](int address) { return sna[static_cast<std::size_t>(address - 16384 + 27)]; };
  EXPECT_EQ(sna[0], 0x3F);         // I
  EXPECT_EQ(sna[19] & 0x04, 0x04);  // IFF2
  EXPECT_EQ(sna[25], 1);           // interrupt mode
  EXPECT_LT(sna[26], 8);           // border colour
  const int sp = sna[23] | sna[24] << 8;
  // Checked before the stack is read: an address below 16384 would give an index outside the file.
  ASSERT_GE(sp, 0x5D00);
  const int pc = memory(sp) | memory(sp + 1) << 8;
  ASSERT_EQ(pc, kSpectrumMapProgram.address);
  const std::span<const std::uint8_t> program = kSpectrumMapProgram.bytes;
  for (std::size_t i = 0; i < program.size(); ++i) ASSERT_EQ(memory(pc + static_cast<int>(i)), program[i]) << i;
  // The jump's 0xFC is -4, counted from the byte after it, which leads back to 0xFB.
  const std::uint8_t haltLoop[] = {0xFB, 0x76, 0x18, 0xFC};
  EXPECT_NE(std::search(program.begin(), program.end(), std::begin(haltLoop), std::end(haltLoop)), program.end());
}

// Each program lies where its file keeps nothing of the world, in the part a
// save copies from the template, so a saved world plays with the template's
// program; the memory it writes as it runs (its own page) lies there too.
TEST_F(DemoWorld, TheProgramsLieBeforeTheBlocksInWhatSavesCopy) {
  const std::size_t snaProgramAt = kSpectrumMapProgram.address - 16384 + 27;
  EXPECT_GT(snaProgramAt, 27u + 6912u);  // past the screen
  EXPECT_LE(snaProgramAt + 0x300, kSnapshotFile.blockOneOffset);  // the vector table and its routine too
  EXPECT_LE(kSpectrumMapProgram.bytes.size(), 0x100u);
  EXPECT_EQ(kDosMapProgram.address, 0x100);
  // A .com file is loaded at 0x100, so its first byte is the program's first and the program's
  // size can be compared with a file offset.
  EXPECT_LT(kDosMapProgram.bytes.size(), kGameExecutableFile.blockOneOffset);
  const Bytes com = MakeDemoGameExecutable();
  EXPECT_TRUE(std::equal(kDosMapProgram.bytes.begin(), kDosMapProgram.bytes.end(), com.begin()));
}

// The programs read the map at the addresses the blocks' offsets give.
TEST_F(DemoWorld, TheProgramsReadTheMapWhereTheFileKeepsIt) {
  // Offsets become addresses by the load rules of each file: 12315 - 27 + 16384 is 0x7000, and
  // 26728 + 0x100 is 0x6968.
  const int snaMap = static_cast<int>(kSnapshotFile.blockOneOffset + kMapRegionOffset) - 27 + 16384;
  const int comMap = static_cast<int>(kGameExecutableFile.blockOneOffset + kMapRegionOffset) + 0x100;
  ASSERT_EQ(snaMap, 0x7000);
  ASSERT_EQ(comMap, 0x6968);
  // Looks for the address as two bytes, low one first, anywhere in the code: 0x7000 is sought as
  // 00 70.
  auto uses = [](std::span<const std::uint8_t> code, int address) {
    const std::uint8_t little[] = {static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8)};
    return std::search(code.begin(), code.end(), std::begin(little), std::end(little)) != code.end();
  };
  EXPECT_TRUE(uses(kSpectrumMapProgram.bytes, snaMap));
  EXPECT_TRUE(uses(kDosMapProgram.bytes, comMap));
}

// These run programs of the build machine through a POSIX shell; the
// Windows build has neither.
#ifndef _WIN32
// The tool leaves files that are there alone: they may hold a user's edits.
TEST(MakeDemoWorld, WritesMissingFilesOnly) {
  const char* tools = std::getenv("THARN_TOOLS_DIR");
  if (tools == nullptr) GTEST_SKIP() << "THARN_TOOLS_DIR is not set";
  TempFolder folder;
  // Three bytes that no real snapshot could equal, so an overwritten file shows at once.
  folder.Write("l1.sna", Bytes(3, 1));
  const std::string command = std::string(tools) + "/make-demo-world " + folder.Path() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(folder.Read("l1.sna"), Bytes(3, 1));
  EXPECT_EQ(folder.Read("tharnwld.com"), MakeDemoGameExecutable());
  const std::string forced = std::string(tools) + "/make-demo-world --force " + folder.Path() + " > /dev/null";
  ASSERT_EQ(std::system(forced.c_str()), 0);
  EXPECT_EQ(folder.Read("l1.sna"), MakeDemoSnapshot());
}

// Debian's fuse-emulator-utils take the snapshot as a 48K snapshot.
TEST(MakeDemoWorld, SnapshotToolsAcceptTheSnapshot) {
  if (testing::kUnderEmscripten) GTEST_SKIP() << "no shell under Emscripten to run the snapshot tools";
  if (std::system("command -v snapconv > /dev/null && command -v snapdump > /dev/null") != 0)
    GTEST_SKIP() << "snapconv or snapdump missing (package fuse-emulator-utils)";
  TempFolder folder;
  folder.Write("l1.sna", MakeDemoSnapshot());
  // The / binds before the +, so each path is complete before it is joined to the command.
  const std::string dump = "snapdump " + folder / "l1.sna" + " > " + folder / "dump.txt";
  ASSERT_EQ(std::system(dump.c_str()), 0);
  const Bytes text = folder.Read("dump.txt");
  const std::string shown(text.begin(), text.end());
  EXPECT_NE(shown.find("Spectrum 48K"), std::string::npos);
  EXPECT_NE(shown.find("PC:  0x6000"), std::string::npos);
  const std::string convert = "snapconv " + folder / "l1.sna" + " " + folder / "l1.z80" + " 2> /dev/null";
  EXPECT_EQ(std::system(convert.c_str()), 0);
  EXPECT_TRUE(folder.Has("l1.z80"));
}
#endif

}  // namespace
}  // namespace tharn
