/*
 * Plays one editing key per case through a headless editor session and compares the map byte under
 * the cursor with the expected one. EditCases builds the case list from a handwritten table and
 * three loops, and the CellEdit body runs once for each entry. A cell byte keeps the terrain code
 * in its low four bits and the object code in its high four. The keys are queued first and Run
 * plays them, so the world is inspected only after Run.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/editor_session.h"

namespace tharn {
namespace {

using testing::CellAt;
using testing::EditorSession;
using testing::MovesFromStart;

// A cell byte put at (x, y), the cursor moved there, one key, the byte after.
// `scan` set means the extended key with that scan code.
struct EditCase {
  std::string name;
  int x, y;
  std::uint8_t before;
  char typed;
  std::uint8_t scan;
  std::uint8_t after;
};
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

std::vector<EditCase> EditCases() {
  // Read as two hex digits, 0x12 is object 1 on terrain 2: "3" replaces the high digit and gives
  // 0x32, while "c" gives 0x05.
  std::vector<EditCase> cases = {
      {"ForestWolvesToVillage", 23, 37, 0x12, 'c', 0, 0x05},
      {"ForestWolvesGetIceTrolls", 23, 37, 0x12, '3', 0, 0x32},
      {"ForestWolvesLoseThem", 23, 37, 0x12, '0', 0, 0x02},
      {"PlainsGetDragonSlayer", 23, 37, 0x0F, 'z', 0, 0xDF},
      {"IceCrownGoesWithTerrain", 23, 37, 0xE2, 'u', 0, 0x0F},
      {"IceCrownReplaced", 23, 37, 0xE2, '1', 0, 0x12},
      {"ArmyTakesTerrain", 23, 37, 0x0E, 'e', 0, 0x02},
      {"ArmyTakesObject", 23, 37, 0x3E, '5', 0, 0x5E},
      {"KeepKeepsTerrain", 23, 37, 0x07, 'c', 0, 0x07},
      {"KeepKeepsObject", 23, 37, 0xA7, '0', 0, 0xA7},
      {"CitadelKeepsTerrain", 23, 37, 0x31, 'u', 0, 0x31},
      {"CitadelKeepsObject", 23, 37, 0x01, '9', 0, 0x01},
      {"UpperCaseTerrainKey", 23, 37, 0x12, 'C', 0, 0x12},
      {"LIsNoKey", 23, 37, 0x12, 'l', 0, 0x12},
      {"UpperL", 23, 37, 0x12, 'L', 0, 0x12},
      {"CtrlLeftActsAsS", 23, 37, 0x12, 0, 115, 0x0C},
      {"CtrlRightActsAsT", 23, 37, 0x12, 0, 116, 0x0D},
      {"EditAtTheCorner", 64, 61, 0x0F, 'n', 0, 0x09},
  };
  // Every terrain key writes its code and drops the object.
  const std::pair<char, std::uint8_t> terrains[] = {{'c', 5},  {'d', 0},  {'e', 2},  {'f', 3},  {'i', 4},
                                                    {'j', 6},  {'k', 8},  {'n', 9},  {'o', 10}, {'r', 11},
                                                    {'s', 12}, {'t', 13}, {'u', 15}};
  for (auto [key, code] : terrains) {
    // 0x3A carries object 3, so even "o", whose code 10 is the terrain already there, has to
    // change the byte, to 0x0A.
    cases.push_back({std::string("TerrainKey_") + key, 23, 37, 0x3A, key, 0, code});
  }
  // Every object key writes its code and keeps the terrain.
  const std::pair<char, std::uint8_t> objects[] = {{'0', 0}, {'1', 1}, {'2', 2},  {'3', 3},   {'4', 4},
                                                   {'5', 5}, {'6', 6}, {'7', 7},  {'8', 8},   {'9', 9},
                                                   {'w', 10}, {'x', 11}, {'y', 12}, {'z', 13}};
  for (auto [key, code] : objects) {
    // No key here writes object 15, so each must change 0xF3; "z" gives 16 * 13 + 3 = 0xD3.
    cases.push_back({std::string("ObjectKey_") + key, 23, 37, 0xF3, key, 0, static_cast<std::uint8_t>(16 * code + 3)});
  }
  // The ten protected cells take neither kind of key, whatever they hold.
  const std::pair<int, int> protectedCells[] = {{13, 41}, {46, 60}, {30, 8},  {10, 18}, {27, 5},
                                                {22, 37}, {60, 35}, {34, 39}, {24, 22}, {58, 9}};
  for (auto [x, y] : protectedCells) {
    const std::string cell = std::to_string(x) + "_" + std::to_string(y);
    // On an ordinary cell these two keys would turn 0x12 into 0x02 and 0x52.
    cases.push_back({"ProtectedTerrain_" + cell, x, y, 0x12, 'e', 0, 0x12});
    cases.push_back({"ProtectedObject_" + cell, x, y, 0x12, '5', 0, 0x12});
  }
  return cases;
}

class CellEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(CellEdit, ChangesTheCursorCellOnly) {
  const EditCase& c = GetParam();
  EditorSession session([&](WorldImage& world) {
    testing::BuildPlainWorld(world);
    testing::SetCell(world, c.x, c.y, c.before);
  });
  session.Type(MovesFromStart(c.x, c.y));
  if (c.scan)
    session.Press(c.scan);
  else
    session.Type(std::string(1, c.typed));
  ASSERT_EQ(session.Run(), 0);
  EXPECT_EQ(CellAt(session.World(), c.x, c.y), c.after);
  // No other cell changes, and the status panel follows the new byte.
  int changed = 0;
  // The other cells were built as 0x0F, so only the cell under test can count, and it also counts
  // when a refused key leaves its 0x12 in place.
  for (int i = 1; i <= kMapCells; ++i) changed += session.World().MapGrid[i] != 0x0F;
  EXPECT_EQ(changed, c.after == 0x0F ? 0 : 1);
  // "k" edits column 23 and then moves to 22, where the panel describes the neighbour, so that
  // case skips this check. CurrentTerrain counts from 1: 0x05 gives 6.
  if (session.State().CursorX == c.x) {
    EXPECT_EQ(session.State().CurrentTerrain, c.after % 16 + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, CellEdit, ::testing::ValuesIn(EditCases()),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tharn
