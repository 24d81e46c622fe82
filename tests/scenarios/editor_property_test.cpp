// A long random key stream through the whole program, with the rules every
// edit keeps checked at each wait for a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>
#include <string>

#include "support/editor_session.h"

namespace tharn {
namespace {

using testing::EditorSession;

constexpr unsigned kSeed = 20261222;
constexpr int kKeys = 3000;

bool IsStrongholdByte(std::uint8_t cell) { return cell % 16 == 1 || cell % 16 == 7; }

// Random terrain, objects and areas (areas in 8 x 8 blocks so that drops
// inside a domain happen, with random bits 6 and 7), strongholds with
// position records naming them, and random bytes in the rest of block 1.
void BuildRandomWorld(WorldImage& world) {
  std::mt19937 random(kSeed);
  auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFF); };
  for (int i = 1; i <= kMapRegionOffset; ++i) world.TransferBlock[i] = byte();
  for (int i = kMapRegionOffset + 1; i <= kBlockOneBytes; ++i) {
    std::uint8_t cell = byte();
    if (IsStrongholdByte(cell) && random() % 3) cell ^= 0x02;  // strongholds on about one cell in 24
    world.TransferBlock[i] = cell;
  }
  world.SplitBlockOne();
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x)
      testing::SetArea(world, x, y, static_cast<std::uint8_t>(testing::PlainArea(x, y) | (byte() & 0xC0)));
  for (int i = kMapCells + 1; i <= kAreaBytes; ++i) world.AreaLayer[i] = byte();
  int strongholdRecord = 0, occupantRecord = 0;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      if (!IsStrongholdByte(testing::CellAt(world, x, y))) continue;
      if (strongholdRecord < 240) testing::SetRecord(world, kStrongholdTableOffset + 4 * strongholdRecord++, x, y);
      if (occupantRecord < 32 && random() % 2)
        testing::SetRecord(world, kOccupantTableOffset + 32 * occupantRecord++, x, y);
    }
  world.DataLoaded = true;
}

void TypeRandomKeys(HeadlessHost& host) {
  std::mt19937 random(kSeed + 1);
  const std::string moves = "HPKMhpkm";
  const std::string edits = "cdefijknorstu0123456789wxyz";
  const std::string others = "ABCGlLqE?";
  for (int i = 0; i < kKeys; ++i) {
    const unsigned roll = random() % 100;
    auto pick = [&](const std::string& from) { return from[random() % from.size()]; };
    if (roll < 30) {
      host.Type(std::string(1, pick(moves)));
    } else if (roll < 40) {
      const std::uint8_t scans[] = {72, 80, 75, 77, 71, 115, 116};
      host.Press(scans[random() % 7]);
    } else if (roll < 70) {
      host.Type(std::string(1, pick(edits)));
    } else if (roll < 80) {
      host.Type(random() % 2 ? "G" : "g");
    } else if (roll < 83) {
      host.Type("a");
    } else if (roll < 89) {
      host.Type("b");
    } else if (roll < 99) {
      host.Type(std::string(1, pick(others)));
    } else {
      host.Type("\x1b" "E");  // out to the menu and straight back in
    }
  }
}

// The block-1 offsets the position searches may write: the first two bytes
// of every position of the two runs.
std::vector<bool> SearchRunBytes() {
  std::vector<bool> offsets(6300, false);
  for (int k = 0; k < 451; ++k) offsets[210 + 4 * k] = offsets[211 + 4 * k] = true;
  for (int k = 0; k < 154; ++k) offsets[1170 + 32 * k] = offsets[1171 + 32 * k] = true;
  return offsets;
}

TEST(EditorProperty, ARandomKeyStreamKeepsTheWorldsRules) {
  EditorSession session(BuildRandomWorld);
  TypeRandomKeys(session.run.host);

  WorldImage before;
  before.InitWorldImage();  // as start-up leaves what no load replaces
  BuildRandomWorld(before);
  int strongholdsBefore = 0, armiesBefore = 0;
  for (int i = 1; i <= kMapCells; ++i) {
    strongholdsBefore += IsStrongholdByte(before.MapGrid[i]);
    armiesBefore += before.MapGrid[i] % 16 == 14;
  }
  const std::vector<bool> writable = SearchRunBytes();
  int checks = 0;

  // A world rule once broken stays broken, so the world is checked at every
  // eighth wait and at the end; the cursor at every wait.
  auto checkWorld = [&] {
    const WorldImage& world = session.World();
    const std::uint8_t* areas = world.AreaLayer.Data();
    const std::uint8_t* areasBefore = before.AreaLayer.Data();
    for (int i = 0; i < kMapCells; ++i) ASSERT_EQ(areas[i] & 0xC0, areasBefore[i] & 0xC0) << "cell index " << i + 1;
    ASSERT_TRUE(std::equal(areas + kMapCells, areas + 4200, areasBefore + kMapCells)) << "the hidden area row";
    ASSERT_TRUE(std::equal(world.MapGrid.Data() + kMapCells, world.MapGrid.Data() + 4200,
                           before.MapGrid.Data() + kMapCells));
    const std::uint8_t* records = world.RecordBlock.Data();
    const std::uint8_t* recordsBefore = before.RecordBlock.Data();
    for (int p = 0; p < 6300; ++p)
      if (!writable[p] && records[p] != recordsBefore[p]) FAIL() << "block-1 offset " << p << " changed";
    ASSERT_TRUE(world.TransferBlock == before.TransferBlock);
    // Strongholds are moved, never made or destroyed; armies are never made.
    int strongholds = 0, armies = 0;
    for (const std::uint8_t* cell = world.MapGrid.Data(); cell < world.MapGrid.Data() + kMapCells; ++cell) {
      strongholds += IsStrongholdByte(*cell);
      armies += *cell % 16 == 14;
    }
    ASSERT_EQ(strongholds + (session.State().Carrying ? 1 : 0), strongholdsBefore);
    ASSERT_LE(armies, armiesBefore);
  };
  session.watcher = [&](int handed, const Page&) {
    if (handed < 1 || ::testing::Test::HasFailure()) return;
    ++checks;
    const EditorState& state = session.State();
    ASSERT_GE(state.CursorX, 1);
    ASSERT_LE(state.CursorX, 64);
    ASSERT_GE(state.CursorY, 1);
    ASSERT_LE(state.CursorY, 61);
    if (handed % 8 == 0) checkWorld();
  };
  ASSERT_EQ(session.Run(), 0);
  EXPECT_GE(checks, kKeys);
  checkWorld();

  // The stream did reach the rules it is checking.
  int recordBytesChanged = 0, areasChanged = 0;
  for (int p = 0; p < kMapRegionOffset; ++p)
    recordBytesChanged += session.World().RecordBlock[p + 1] != before.RecordBlock[p + 1];
  for (int i = 1; i <= kMapCells; ++i) areasChanged += session.World().AreaLayer[i] != before.AreaLayer[i];
  EXPECT_GT(recordBytesChanged, 0);
  EXPECT_GT(areasChanged, 0);
}

}  // namespace
}  // namespace tharn
