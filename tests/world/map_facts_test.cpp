// The facts and findings of a map: hand-made worlds, one for each kind of
// finding and its edges, and clean ones, against what G and the keys would
// meet in them.
#include "world/map_facts.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/editor_session.h"
#include "world/formats/demo_world.h"

namespace tharn {
namespace {

using testing::BuildPlainWorld;
using testing::SetArea;
using testing::SetCell;
using testing::SetRecord;

// Each value is a whole cell byte: the low four bits hold the terrain and the high four the
// object, so 0xF7 further down is object 15 on a keep. With the high bits zero, the same constant
// also serves as an index into terrainCells.
constexpr std::uint8_t kKeep = 0x07, kCitadel = 0x01;

// A finding as one line: kind, cell, what only that kind carries.
std::string Line(const Finding& f) {
  // The expected strings of the tests are compared with this text whole, so its wording and the
  // order of its parts are part of each case.
  std::ostringstream line;
  line << FindingKindName(f.kind) << ' ' << f.x << ',' << f.y;
  if (f.onProtectedCell) line << " protected";
  if (f.kind == FindingKind::StrayMatch) line << " at " << f.strayOffset;
  for (const RecordRef& ref : f.records) line << ' ' << ref.table->name << ' ' << ref.record;
  if (f.kind == FindingKind::DomainInPieces) line << " domain " << int{f.cell.areaId} << " pieces " << f.pieces;
  // Stray cells are indices from 0 in row order, while the text counts from 1: index 1875 is 1875
  // % 64 + 1 = 20 and 1875 / 64 + 1 = 30, printed as 20,30.
  for (const int i : f.strayCells) line << ' ' << i % kMapColumns + 1 << ',' << i / kMapColumns + 1;
  // objectIndex counts from 1, so one is taken off to print the object as it stands in the cell's
  // high four bits: 0xEF gives 14.
  if (f.kind == FindingKind::ObjectNoKey) line << " object " << f.cell.objectIndex - 1;
  return line.str();
}

struct Case {
  const char* name;
  std::function<void(WorldImage&)> build;  // over the plain world: 8 x 8 domains, Plains, no records
  // Compared as a whole list, so a finding too many fails a case as surely as one missing or out
  // of place.
  std::vector<std::string> findings;       // in row order
  int problems;
};

// The offsets follow from the layout: stronghold records start at 210 and take 4 bytes each,
// occupant records start at 1170 and take 32. G's stronghold search steps by 4 from 210 to 2010,
// so it runs on from its own table into the occupants'.
TEST(MapFacts, EachKindOfFindingIsFoundWhereGAndTheKeysWouldMeetIt) {
  const Case cases[] = {
      {"the plain world", [](WorldImage&) {}, {}, 0},
      {"a keep named by one record of each table",
       [](WorldImage& w) { testing::BuildKeepWorld(w); }, {}, 0},
      {"a citadel named by the last stronghold record alone",
       [](WorldImage& w) {
         SetCell(w, 3, 4, kCitadel);
         // Record 239 lies at 210 + 956 = 1166, the last 4 bytes before the occupant table. The
         // lack of an occupant record is no finding.
         SetRecord(w, kStrongholdTableOffset + 4 * 239, 3, 4);
       },
       {}, 0},
      {"a keep named by nothing",
       [](WorldImage& w) { SetCell(w, 40, 20, kKeep); }, {"no-record 40,20"}, 1},
      {"a keep named only by an occupant record past G's search (record 28, offset 2066)",
       [](WorldImage& w) {
         SetCell(w, 40, 20, kKeep);
         SetRecord(w, kOccupantTableOffset + 32 * 28, 40, 20);
       },
       {"no-record 40,20"}, 1},
      {"a keep named by the middle of an occupant record",
       [](WorldImage& w) {
         SetCell(w, 40, 20, kKeep);
         // Offset 1178 is 968 past 210, a multiple of 4, so the search stops there although no
         // record begins at it.
         SetRecord(w, kOccupantTableOffset + 8, 40, 20);
       },
       {"stray-match 40,20 at 1178"}, 1},
      {"a keep named by occupant record 1 alone, which G's stronghold search reaches",
       [](WorldImage& w) {
         SetCell(w, 40, 20, kKeep);
         // An occupant record does name the keep, but the stronghold search has to run out of its
         // own table to meet it at 1202, so it still counts as a stray match.
         SetRecord(w, kOccupantTableOffset + 32, 40, 20);
       },
       {"stray-match 40,20 at 1202"}, 1},
      {"the last position of G's search (offset 2010)",
       [](WorldImage& w) {
         SetCell(w, 40, 20, kKeep);
         SetRecord(w, 2010, 40, 20);
       },
       {"stray-match 40,20 at 2010"}, 1},
      {"a position off the search's stride (offset 1176) is no match",
       [](WorldImage& w) {
         SetCell(w, 40, 20, kKeep);
         // 1176 - 210 = 966 leaves 2 when divided by 4, so the search steps from 1174 to 1178 and
         // passes over it.
         SetRecord(w, kOccupantTableOffset + 6, 40, 20);
       },
       {"no-record 40,20"}, 1},
      {"a stronghold record before the occupant position wins",
       [](WorldImage& w) {
         SetCell(w, 40, 20, kKeep);
         SetRecord(w, kStrongholdTableOffset + 4 * 100, 40, 20);
         // Record 100 lies at 610, and the search ends at its first match, so the same coordinates
         // at 1178 are never reached.
         SetRecord(w, kOccupantTableOffset + 8, 40, 20);
       },
       {}, 0},
      {"two stronghold records",
       [](WorldImage& w) {
         SetCell(w, 40, 20, kKeep);
         SetRecord(w, 226, 40, 20);
         SetRecord(w, 250, 40, 20);
       },
       {"named-twice 40,20 stronghold 4 stronghold 10"}, 1},
      {"two occupant records, and a stronghold record",
       [](WorldImage& w) {
         // Duplicates are counted within one table: the stronghold record at 226 answers the
         // search and is not listed with the two occupants.
         SetCell(w, 40, 20, kKeep);
         SetRecord(w, 226, 40, 20);
         SetRecord(w, 1202, 40, 20);
         SetRecord(w, 1234, 40, 20);
       },
       {"named-twice 40,20 occupant 1 occupant 2"}, 1},
      {"the protected start cell's keep, named by nothing and twice by occupants",
       [](WorldImage& w) {
         SetCell(w, 22, 37, kKeep);
         // Records 29 and 30 lie at 2098 and 2130, past 2010, so the cell gets both findings. On a
         // protected cell they count as notes, hence no problems.
         SetRecord(w, kOccupantTableOffset + 32 * 29, 22, 37);
         SetRecord(w, kOccupantTableOffset + 32 * 30, 22, 37);
       },
       {"no-record 22,37 protected", "named-twice 22,37 protected occupant 29 occupant 30"}, 0},
      {"a cell moved into the domain below its neighbour's",
       [](WorldImage& w) { SetArea(w, 5, 5, 9); },
       {"domain-in-pieces 5,5 domain 9 pieces 2 5,5"}, 0},
      {"a cell that meets its domain by a corner only",
       [](WorldImage& w) { SetArea(w, 9, 9, 0); },
       {"domain-in-pieces 9,9 domain 0 pieces 2 9,9"}, 0},
      {"a cell that meets its domain only round the map's edge",
       [](WorldImage& w) { SetArea(w, 64, 1, 0); },
       {"domain-in-pieces 64,1 domain 0 pieces 2 64,1"}, 0},
      {"the larger piece stays, wherever it lies; the smaller ones are named",
       [](WorldImage& w) {
         // Domain 9's own block begins at 9,9, after these cells in row order, so the piece to
         // keep must be chosen by size and not by which comes first. The finding is placed at the
         // first stray cell, 1,1.
         for (int x = 1; x <= 3; ++x) SetArea(w, x, 1, 9);
         SetArea(w, 20, 30, 9);
       },
       {"domain-in-pieces 1,1 domain 9 pieces 3 1,1 2,1 3,1 20,30"}, 0},
      {"the Ice crown and the Moon ring, beside an object a key makes",
       [](WorldImage& w) {
         SetCell(w, 3, 3, 0xEF);
         SetCell(w, 4, 3, 0xFF);
         SetCell(w, 5, 3, 0xDF);
       },
       {"object-no-key 3,3 object 14", "object-no-key 4,3 object 15"}, 0},
      {"findings in row order, each cell's by kind",
       [](WorldImage& w) {
         // The cells are set in another order than the rows they lie in, so the expected order has
         // to come from the check itself.
         SetCell(w, 40, 20, 0xF7);  // a keep with the Moon ring, named by nothing
         SetCell(w, 2, 30, kCitadel);
         SetArea(w, 60, 2, 0);
       },
       {"domain-in-pieces 60,2 domain 0 pieces 2 60,2", "no-record 40,20", "object-no-key 40,20 object 15",
        "no-record 2,30"},
       2},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps one case's cells and records out of the next.
    WorldImage world;
    BuildPlainWorld(world);
    c.build(world);
    const MapFacts facts = CheckMap(world);
    std::vector<std::string> lines;
    for (const Finding& f : facts.findings) lines.push_back(Line(f));
    EXPECT_EQ(lines, c.findings) << c.name;
    EXPECT_EQ(facts.Problems(), c.problems) << c.name;
    // Whatever is not a problem must be a note, so the two counts together cover the whole list.
    EXPECT_EQ(facts.Notes(), static_cast<int>(c.findings.size()) - c.problems) << c.name;
  }
}

// The 62nd row of the area layer is carried but never shown: its cells are
// no piece of any domain.
TEST(MapFacts, TheHiddenAreaRowIsNoPartOfTheMap) {
  WorldImage world;
  BuildPlainWorld(world);
  // Indices into the layer start at 1, so kMapCells + x is row 62. Its even columns get domain 0:
  // were the row counted, that domain would have 64 + 32 = 96 cells, in many pieces.
  for (int x = 1; x <= kMapColumns; ++x) world.AreaLayer[kMapCells + x] = static_cast<std::uint8_t>(x % 2);
  const MapFacts facts = CheckMap(world);
  EXPECT_TRUE(facts.findings.empty());
  EXPECT_EQ(facts.domains[0].cells, 64);
  EXPECT_EQ(facts.domains[0].pieces, 1);
}

TEST(MapFacts, GivesTheCountsTheStrongholdsWithTheirRecordsAndTheProtectedCells) {
  WorldImage world;
  testing::BuildKeepWorld(world);  // a keep with wolves at (40, 20), records 226 and 1202
  SetCell(world, 22, 37, kKeep);
  SetRecord(world, kStrongholdTableOffset, 22, 37);
  // A record that points at a cell without a stronghold is listed as stray, yet it still names a
  // cell and so stays out of recordsNamingNoCell.
  SetRecord(world, kStrongholdTableOffset + 4, 5, 5);  // names plain land
  const MapFacts facts = CheckMap(world);

  EXPECT_EQ(facts.terrainCells[kKeep], 2);
  EXPECT_EQ(facts.terrainCells[15], kMapCells - 2);
  EXPECT_EQ(facts.objectCells[1], 1);
  // In the plain world a domain's number is (y - 1) / 8 * 8 + (x - 1) / 8, so 40,20 falls in 2 * 8
  // + 4 = 20.
  EXPECT_EQ(facts.domains[20].cells, 64);
  EXPECT_EQ(facts.domains[20].strongholds, 1);
  EXPECT_EQ(facts.domains[63].cells, 40);  // the last row of domains has 5 rows
  EXPECT_EQ(facts.domains[63].pieces, 1);

  // Strongholds come in row order: the keep in row 20 precedes the one in row 37, though the
  // latter's record lies at the lower offset.
  ASSERT_EQ(facts.strongholds.size(), 2u);
  const StrongholdFacts& keep = facts.strongholds[0];
  EXPECT_EQ(keep.x, 40);
  EXPECT_EQ(keep.y, 20);
  EXPECT_FALSE(keep.onProtectedCell);
  ASSERT_EQ(keep.records.size(), 2u);
  EXPECT_EQ(keep.records[0].Offset(), 226);
  EXPECT_EQ(keep.records[1].Offset(), 1202);
  EXPECT_TRUE(facts.strongholds[1].onProtectedCell);
  EXPECT_EQ(facts.strongholds[1].records.size(), 1u);

  ASSERT_EQ(facts.strayRecords.size(), 1u);
  EXPECT_EQ(facts.strayRecords[0].ref.Offset(), kStrongholdTableOffset + 4);
  // Of the 272 records four name a cell: strongholds 0, 1 and 4, and occupant 1.
  EXPECT_EQ(facts.recordsNamingNoCell, 240 + 32 - 4);

  ASSERT_EQ(facts.protectedCells.size(), 10u);
  // The protected cells are not in row order: entry 5 lies in row 37, while entry 0 belongs to
  // domain 41, whose rows start at 41.
  EXPECT_EQ(facts.protectedCells[5].x, 22);
  EXPECT_EQ(facts.protectedCells[5].y, 37);
  EXPECT_EQ(facts.protectedCells[5].cell.terrainIndex, kKeepTerrain);
  EXPECT_EQ(facts.protectedCells[0].cell.areaId, testing::PlainArea(13, 41));
}

// The demo world carries one of each problem it was built with: the last
// stronghold named by no record, the fourth named twice, and the protected
// start cell's keep, which G never moves.
TEST(MapFacts, TheDemoWorldsRecordsAreWhatItWasBuiltWith) {
  const DemoBlocks blocks = MakeDemoBlocks();
  WorldImage world;
  world.InitWorldImage();
  std::copy(blocks.blockOne.begin(), blocks.blockOne.end(), world.TransferBlock.Data());
  // The split works on what TransferBlock holds, so it must follow the copy. Block two goes
  // straight into the area layer.
  world.SplitBlockOne();
  std::copy(blocks.blockTwo.begin(), blocks.blockTwo.end(), world.AreaLayer.Data());
  const MapFacts facts = CheckMap(world);
  std::vector<std::string> problems;
  for (const Finding& f : facts.findings)
    if (f.IsProblem()) problems.push_back(Line(f));
  // Stronghold records 3 and 200 lie at 222 and 1010, both within the table. A change to the demo
  // world's records or strongholds may need a change here too.
  EXPECT_EQ(problems, (std::vector<std::string>{"named-twice 23,50 stronghold 3 stronghold 200", "no-record 5,56"}));
  for (const Finding& f : facts.findings)
    EXPECT_TRUE(f.kind == FindingKind::ObjectNoKey || f.IsProblem()) << Line(f);
}

}  // namespace
}  // namespace tharn
