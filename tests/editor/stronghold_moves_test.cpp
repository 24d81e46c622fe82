#include <gtest/gtest.h>

#include <ostream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "support/editor_session.h"
#include "support/screen_checks.h"
#include "world/position_records.h"

namespace tharn {
namespace {

using testing::CellAt;
using testing::EditorSession;
using testing::ImageAt;
using testing::MovesBetween;
using testing::MovesFromStart;
using testing::SetCell;
using testing::SetRecord;

constexpr std::uint8_t kDomain = 20;
constexpr std::uint8_t kKeepWithHandOfDark = 0xA7;
constexpr std::uint8_t kPlainsNoObject = 0x0F;
constexpr int kKeepX = 40, kKeepY = 20;

// A domain x 36..48, y 16..24 (area 20, bits 6 and 7 varying from cell to
// cell) holding a Keep at (40, 20). Around it the plain world's areas:
// (49, 20) lies in area 22.
void BuildKeepWorld(WorldImage& world) {
  testing::BuildPlainWorld(world);
  for (int y = 16; y <= 24; ++y)
    for (int x = 36; x <= 48; ++x) testing::SetArea(world, x, y, static_cast<std::uint8_t>(kDomain | ((x + y) % 4) << 6));
  SetCell(world, kKeepX, kKeepY, kKeepWithHandOfDark);
}

std::uint8_t Byte(EditorSession& session, int offset) { return session.World().RecordBlock[offset + 1]; }

class StrongholdMove : public ::testing::Test {
 protected:
  // The keep world changed by `tweak`; the cursor is taken to the Keep and
  // then `keys` are typed.
  EditorSession& Start(const std::function<void(WorldImage&)>& tweak, const std::string& keys) {
    session = std::make_unique<EditorSession>([tweak](WorldImage& world) {
      BuildKeepWorld(world);
      tweak(world);
    });
    session->Type(MovesFromStart(kKeepX, kKeepY) + keys);
    return *session;
  }
  EditorSession& Run(const std::function<void(WorldImage&)>& tweak, const std::string& keys) {
    Start(tweak, keys);
    EXPECT_EQ(session->Run(), 0);
    return *session;
  }
  std::uint8_t CellOf(int x, int y) { return CellAt(session->World(), x, y); }
  const TileSet& Tiles() { return session->run.program->tiles(); }

  std::unique_ptr<EditorSession> session;
};

TEST_F(StrongholdMove, MovesTheKeepAndRewritesTheRecordsThatNameIt) {
  auto& s = Run(
      [](WorldImage& world) {
        SetRecord(world, 226, kKeepX, kKeepY);
        SetRecord(world, 1202, kKeepX, kKeepY);
      },
      std::string("G") + MovesBetween(kKeepX, kKeepY, 42, 21) + "G");
  EXPECT_EQ(Byte(s, 226), 41);
  EXPECT_EQ(Byte(s, 227), 21);
  EXPECT_EQ(Byte(s, 1202), 41);
  EXPECT_EQ(Byte(s, 1203), 21);
  EXPECT_EQ(CellOf(42, 21), kKeepWithHandOfDark);
  EXPECT_EQ(CellOf(kKeepX, kKeepY), kPlainsNoObject);
  EXPECT_FALSE(s.State().Carrying);
  EXPECT_EQ(Byte(s, 228), testing::kNoRecordByte) << "only the first two bytes of a record change";
  // The drop forgets the stronghold entry; the occupant entry stays until
  // the next pick-up sets both anew.
  EXPECT_FALSE(s.State().StrongholdEntry.has_value());
  EXPECT_EQ(s.State().OccupantEntry, 1202);
}

TEST_F(StrongholdMove, FindsMatchesInTheFirstEntryOfEachTable) {
  auto& s = Run(
      [](WorldImage& world) {
        SetRecord(world, 210, kKeepX, kKeepY);
        SetRecord(world, 1170, kKeepX, kKeepY);
      },
      "GPG");
  EXPECT_EQ(Byte(s, 211), 21);
  EXPECT_EQ(Byte(s, 1171), 21);
}

TEST_F(StrongholdMove, RewritesOnlyTheLowerOfTwoEntriesNamingTheCell) {
  auto& s = Run(
      [](WorldImage& world) {
        for (int p : {230, 250, 1234, 1266}) SetRecord(world, p, kKeepX, kKeepY);
      },
      "GPG");
  EXPECT_EQ(Byte(s, 231), 21);
  EXPECT_EQ(Byte(s, 251), 20);
  EXPECT_EQ(Byte(s, 1235), 21);
  EXPECT_EQ(Byte(s, 1267), 20);
}

// The entries of one move are not those of the next: a Citadel that no
// stronghold record names moves without touching the Keep's record.
TEST_F(StrongholdMove, APickUpWithoutARecordLeavesTheTableAlone) {
  auto& s = Run(
      [](WorldImage& world) {
        SetRecord(world, 226, kKeepX, kKeepY);
        SetCell(world, 44, 20, 0x01);
        SetRecord(world, 1202, 44, 20);
      },
      "GPG" + MovesBetween(kKeepX, kKeepY + 1, 44, 20) + "GPG");
  EXPECT_EQ(CellOf(44, 21), 0x01);
  EXPECT_EQ(Byte(s, 226), 39);
  EXPECT_EQ(Byte(s, 227), 21);
  EXPECT_EQ(Byte(s, 1202), 43);
  EXPECT_EQ(Byte(s, 1203), 21);
}

TEST_F(StrongholdMove, GTwiceLeavesTheKeepWhereItWas) {
  auto& s = Run([](WorldImage& world) { SetRecord(world, 226, kKeepX, kKeepY); }, "GG");
  EXPECT_EQ(CellOf(kKeepX, kKeepY), kKeepWithHandOfDark);
  EXPECT_FALSE(s.State().Carrying);
  EXPECT_EQ(Byte(s, 226), 39);
  EXPECT_EQ(Byte(s, 227), 20);
}

TEST_F(StrongholdMove, LowerCaseGAndHomeActAsG) {
  auto& s = Start([](WorldImage&) {}, "gM");
  s.Press(71);  // Home
  ASSERT_EQ(s.Run(), 0);
  EXPECT_EQ(CellOf(kKeepX + 1, kKeepY), kKeepWithHandOfDark);
  EXPECT_FALSE(s.State().Carrying);
}

// A "G" that picks nothing up reads no further key: the "c" after it is a
// command of its own.
TEST(StrongholdPickUp, NothingHappensOnAProtectedKeepOrAPlainCell) {
  EditorSession onProtected([](WorldImage& world) {
    testing::BuildPlainWorld(world);
    SetCell(world, 22, 37, 0x07);
  });
  onProtected.Type("G");
  ASSERT_EQ(onProtected.Run(), 0);
  EXPECT_FALSE(onProtected.State().Carrying);
  EXPECT_EQ(CellAt(onProtected.World(), 22, 37), 0x07);

  EditorSession onPlains;
  onPlains.Type("MGc");
  ASSERT_EQ(onPlains.Run(), 0);
  EXPECT_FALSE(onPlains.State().Carrying);
  EXPECT_EQ(CellAt(onPlains.World(), 23, 37), 0x05);
}

TEST_F(StrongholdMove, ADropOnAStrongholdIsRefusedAndTheCarryGoesOn) {
  auto& s = Start([](WorldImage& world) { SetCell(world, 41, 20, 0x01); }, "GMG");
  ASSERT_EQ(s.Run(), 0);
  EXPECT_TRUE(s.State().Carrying);
  EXPECT_EQ(CellOf(41, 20), 0x01);
  EXPECT_EQ(CellOf(kKeepX, kKeepY), kPlainsNoObject);

  auto& then = Run([](WorldImage& world) { SetCell(world, 41, 20, 0x01); }, "GMGMG");
  EXPECT_FALSE(then.State().Carrying);
  EXPECT_EQ(CellOf(42, 20), kKeepWithHandOfDark);
  EXPECT_EQ(CellOf(41, 20), 0x01);
}

// The whole carried byte lands on the target, whatever the target held,
// and the drop's pass already draws the target with the stronghold's tile:
// its 3 x 3 centre shows between the cursor marks.
TEST_F(StrongholdMove, TheTargetTakesTheCarriedByte) {
  auto& s = Run(
      [](WorldImage& world) {
        SetCell(world, kKeepX, kKeepY, 0x07);
        SetCell(world, 42, 21, 0x12);  // Forest with Wolves
      },
      std::string("G") + MovesBetween(kKeepX, kKeepY, 42, 21) + "G");
  EXPECT_EQ(CellOf(42, 21), 0x07);
  const ImageBuffer& keep = Tiles().TileImage(8);
  for (int r = 3; r <= 5; ++r)
    for (int c = 3; c <= 5; ++c)
      EXPECT_EQ(testing::PixelOf(s.Screen(), 7 * 42 - 8 + c, 7 * 21 - 8 + r), keep[4 + (r - 1) * 7 + (c - 1)])
          << "column " << c << ", row " << r;
}

// The key read inside the pick-up stands in for the "G" upper-cased only:
// an "a" there is an "A" to the rest of the pass, which no step takes, and
// the key as typed is still the "G".
TEST_F(StrongholdMove, TheKeyReadByThePickUpActsOnlyUpperCased) {
  auto& s = Run([](WorldImage&) {}, "Ga");
  EXPECT_TRUE(s.State().Carrying);
  EXPECT_FALSE(s.State().DomainViewOn);
  EXPECT_EQ(s.State().RawKey, 'G');
  EXPECT_EQ(s.State().Key, 'A');
}

TEST_F(StrongholdMove, DropsOnAProtectedCellOfItsDomain) {
  Run([](WorldImage& world) { testing::SetArea(world, 24, 22, kDomain); },
      std::string("G") + MovesBetween(kKeepX, kKeepY, 24, 22) + "G");
  EXPECT_EQ(CellOf(24, 22), kKeepWithHandOfDark);
}

TEST_F(StrongholdMove, ADropInColumnOneWritesZero) {
  auto& s = Run(
      [](WorldImage& world) {
        for (int y = 16; y <= 24; ++y) testing::SetArea(world, 1, y, kDomain);
        SetRecord(world, 226, kKeepX, kKeepY);
        SetRecord(world, 1202, kKeepX, kKeepY);
      },
      std::string("G") + MovesBetween(kKeepX, kKeepY, 1, 20) + "G");
  EXPECT_EQ(Byte(s, 226), 0);
  EXPECT_EQ(Byte(s, 1202), 0);
  EXPECT_EQ(CellOf(1, 20), kKeepWithHandOfDark);
}

TEST_F(StrongholdMove, AnEditOfTheOriginDuringTheCarryIsUndone) {
  Run([](WorldImage&) {}, "GMKcMMG");
  EXPECT_EQ(CellOf(kKeepX + 2, kKeepY), kKeepWithHandOfDark);
  EXPECT_EQ(CellOf(kKeepX, kKeepY), kPlainsNoObject);
}

// The key read inside the pick-up moves the cursor in the same pass, and
// the origin keeps its Keep picture; an arrow's 0 is the key read instead,
// its scan code comes in a pass of its own, which redraws the origin as the
// Plains it now is.
TEST_F(StrongholdMove, TheOriginsPictureDependsOnHowTheCursorLeft) {
  struct Case {
    const char* name;
    bool arrow;
    int tile;
  };
  for (const Case& c : {Case{"typed H", false, 8}, Case{"Up arrow", true, 16}}) {
    auto& s = Start([](WorldImage&) {}, "G");
    if (c.arrow)
      s.Press(72);
    else
      s.Type("H");
    ASSERT_EQ(s.Run(), 0);
    EXPECT_EQ(s.State().CursorY, kKeepY - 1) << c.name;
    EXPECT_TRUE(s.State().Carrying) << c.name;
    EXPECT_TRUE(ImageAt(s.Screen(), 7 * kKeepX - 7, 7 * kKeepY - 7, Tiles().TileImage(c.tile))) << c.name;
  }
}

// A drop in another area shows the message for half a second and until a
// key is pressed, puts the Keep back, and leaves that key to be the next
// command: here a Down arrow.
TEST_F(StrongholdMove, ADropOutOfTheDomainIsRefusedWithAMessage) {
  const std::string keys = std::string("G") + MovesBetween(kKeepX, kKeepY, 49, 20) + "G";
  auto& s = Start([](WorldImage& world) { SetRecord(world, 226, kKeepX, kKeepY); }, keys);
  s.Press(80);
  const int beforeArrow = 1 + static_cast<int>((MovesFromStart(kKeepX, kKeepY) + keys).size());
  bool messageShown = false;
  std::uint64_t waitedMs = 0;
  s.watcher = [&](int handed, const Page& shown) {
    if (handed != beforeArrow) return;
    messageShown = testing::TextShown(shown, 340, 459, "OUT OF DOMAIN !!", 13);
    waitedMs = s.run.host.SleptMs();
  };
  ASSERT_EQ(s.Run(), 0);
  EXPECT_TRUE(messageShown);
  EXPECT_GE(waitedMs, 500u);
  EXPECT_FALSE(s.State().Carrying);
  EXPECT_EQ(CellOf(kKeepX, kKeepY), kKeepWithHandOfDark);
  EXPECT_EQ(CellOf(49, 20), kPlainsNoObject);
  EXPECT_EQ(Byte(s, 226), 39);
  EXPECT_EQ(Byte(s, 227), 20);
  EXPECT_TRUE(ImageAt(s.Screen(), 7 * kKeepX - 7, 7 * kKeepY - 7, Tiles().TileImage(8)));
  EXPECT_EQ(s.State().CursorX, 49);
  EXPECT_EQ(s.State().CursorY, 21);
  EXPECT_TRUE(testing::FieldShows(s.Screen(), 5, 101, 439, 5, "Plains")) << "the status follows the arrow's move";
  for (int y = 459; y <= 467; ++y)
    for (int x = 340; x <= 476; ++x) ASSERT_EQ(testing::PixelOf(s.Screen(), x, y), 0) << x << ", " << y;
}

// Esc read inside the pick-up leaves the editor carrying; the next run's
// first "G" drops.
TEST_F(StrongholdMove, TheCarryContinuesInTheNextRun) {
  auto& s = Start([](WorldImage& world) { SetRecord(world, 226, kKeepX, kKeepY); }, "G\x1b");
  bool carryingAtMenu = false;
  std::uint8_t originAtMenu = 0;
  const int atMenu = 1 + static_cast<int>(MovesFromStart(kKeepX, kKeepY).size()) + 2;
  s.watcher = [&](int handed, const Page&) {
    if (handed != atMenu) return;
    carryingAtMenu = s.State().Carrying;
    originAtMenu = CellAt(s.World(), kKeepX, kKeepY);
  };
  s.Type(std::string("E") + MovesFromStart(41, 21) + "G");
  ASSERT_EQ(s.Run(), 0);
  EXPECT_TRUE(carryingAtMenu);
  EXPECT_EQ(originAtMenu, kPlainsNoObject);
  EXPECT_FALSE(s.State().Carrying);
  EXPECT_EQ(CellOf(41, 21), kKeepWithHandOfDark);
  EXPECT_EQ(Byte(s, 226), 40);
  EXPECT_EQ(Byte(s, 227), 21);
}

// The searches look at fixed runs of positions: 451 of the stronghold run,
// which reaches into the occupant table, and the occupant run up to the
// last position whose second byte lies in block 1.
struct SearchCase {
  const char* name;
  int first, stride;
  int recordAt;
  std::optional<int> found;
};
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class PositionSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PositionSearch, ExaminesItsRunOfPositions) {
  const SearchCase& c = GetParam();
  testing::HeadlessProgram run;
  WorldImage& world = run.program->world();
  world.RecordBlock.Fill(testing::kNoRecordByte);
  SetRecord(world, c.recordAt, kKeepX, kKeepY);
  EXPECT_EQ(FindPositionEntry(world, c.first, c.stride, kKeepX, kKeepY), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PositionSearch,
    ::testing::Values(SearchCase{"FirstStronghold", 210, 4, 210, 210}, SearchCase{"OffTheStride", 210, 4, 212, {}},
                      SearchCase{"StrongholdRunInOccupants", 210, 4, 1174, 1174},
                      SearchCase{"LastStrongholdPosition", 210, 4, 2010, 2010},
                      SearchCase{"PastTheStrongholdRun", 210, 4, 2014, {}},
                      SearchCase{"FirstOccupant", 1170, 32, 1170, 1170},
                      SearchCase{"OccupantRunInMapRegion", 1170, 32, 4498, 4498},
                      SearchCase{"LastOccupantPosition", 1170, 32, 6066, 6066},
                      SearchCase{"PastBlockOne", 1170, 32, 6098, {}},
                      // The last position whose second byte is block 1's last.
                      SearchCase{"SecondByteLastInBlockOne", 6096, 1, 6096, 6096},
                      SearchCase{"SecondBytePastBlockOne", 6097, 1, 6097, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tharn
