// tharnwold diff: the edits between two worlds, and the exit code of cmp.
#include <gtest/gtest.h>

#include "cli/cli_run.h"

namespace tharn {
namespace {

// No real folder is needed: the files are held in memory.
using testing::CliInMemory;

void Put(WorldImage& world, int x, int y, std::uint8_t cell, std::uint8_t area) {
  world.MapGrid[CellIndex(x, y)] = cell;
  world.AreaLayer[CellIndex(x, y)] = area;
}

void PutRecord(WorldImage& world, int offset, int column, int row) {
  world.RecordBlock[offset + 1] = static_cast<std::uint8_t>(column);
  world.RecordBlock[offset + 2] = static_cast<std::uint8_t>(row);
}

// One edit of every sort between A (a snapshot) and B (an executable).
struct EditedPair {
  EditedPair() {
    WorldImage a = testing::DemoWorld(), b = a;
    Put(a, 10, 5, 0x02, 5), Put(b, 10, 5, 0x0F, 5);  // Forest -> Plains
    Put(a, 11, 5, 0x12, 5), Put(b, 11, 5, 0x22, 5);  // Wolves -> Dragons
    Put(a, 12, 5, 0x09, 5), Put(b, 12, 5, 0xF7, 5);  // Lake, None -> Keep, Moon ring
    Put(a, 13, 5, 0x02, 5), Put(b, 13, 5, 0x02, 9);  // domain 5 -> 9
    Put(a, 14, 5, 0x02, 0x45), Put(b, 14, 5, 0x02, 0x85);  // only the high bits
    PutRecord(a, kStrongholdTableOffset + 8, 3, 5), PutRecord(b, kStrongholdTableOffset + 8, 40, 20);
    b.RecordBlock[5 + 1] ^= 1;                              // before the tables
    b.RecordBlock[kOccupantTableOffset + 32 + 10 + 1] ^= 1;  // an occupant record's other bytes
    for (int i : {1, 30, 64}) b.AreaLayer[kMapCells + i] ^= 0x10;
    cli.PutDemoWorld();
    cli.folder.Write("a.sna", testing::FileWithWorld(kSnapshotFile, a));
    cli.folder.Write("b.com", testing::FileWithWorld(kGameExecutableFile, b));
  }
  CliInMemory cli;
};

TEST(Diff, ListsExactlyTheEdits) {
  EditedPair pair;
  const testing::CliResult result = pair.cli.Run({"diff", "a.sna", "b.com"});
  EXPECT_EQ(result.code, 1) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "cell X 9 Y 4: terrain Forest -> Plains\n"
            "cell X 10 Y 4: object Wolves -> Dragons\n"
            "cell X 11 Y 4: terrain Lake -> Keep, object None -> Moon ring\n"
            "cell X 12 Y 4: domain 5 Glorim -> 9 Weird\n"
            "stronghold record 2: X 3 Y 4 -> X 40 Y 19\n"
            "other bytes of block 1 changed: 2\n"
            "area bytes with other high bits: 1\n"
            "bytes of the 62nd area row changed: 3\n");
}

TEST(Diff, GivesTheSameAsJson) {
  EditedPair pair;
  const testing::CliResult result = pair.cli.Run({"diff", "a.sna", "b.com", "--json"});
  EXPECT_EQ(result.code, 1) << result.err;
  for (const char* part : {
           "\"same\": false",
           "{\"x\": 9, \"y\": 4, \"before\": {\"terrain\": \"Forest\", \"object\": \"None\"}, \"after\": "
           "{\"terrain\": \"Plains\", \"object\": \"None\"}}",
           "{\"x\": 12, \"y\": 4, \"before\": {\"id\": 5, \"name\": \"Glorim\"}, \"after\": {\"id\": 9, \"name\": "
           "\"Weird\"}}",
           "{\"table\": \"stronghold\", \"record\": 2, \"offset\": 218, \"before\": {\"x\": 3, \"y\": 4}, \"after\": "
           "{\"x\": 40, \"y\": 19}}",
           "\"otherBlockOneBytes\": 2", "\"areaHighBits\": 1", "\"hiddenRowBytes\": 3"})
    EXPECT_NE(result.out.find(part), std::string::npos) << part << "\nin:\n" << result.out;
}

// A world against itself, and against the same world in the other kind of file.
TEST(Diff, TheSameWorldGivesNothingAndExitZero) {
  CliInMemory cli;
  cli.PutDemoWorld();
  for (const char* other : {"l1.sna", "tharnwld.com"}) {
    const testing::CliResult result = cli.Run({"diff", "l1.sna", other});
    EXPECT_EQ(result.code, 0) << other << result.err;
    EXPECT_EQ(result.out + result.err, "") << other;
  }
  EXPECT_NE(cli.Run({"diff", "l1.sna", "l1.sna", "--json"}).out.find("\"same\": true"), std::string::npos);
}

// --stat and --quiet: what each prints for the pair, the same world, and a
// choice of two, with the exit code.
TEST(Diff, StatAndQuiet) {
  EditedPair pair;
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  const Case cases[] = {
      {{"diff", "a.sna", "b.com", "--stat"}, 1, "4 cells, 1 record, 6 other bytes differ\n"},
      {{"diff", "a.sna", "b.com", "--quiet"}, 1, ""},
      {{"diff", "l1.sna", "tharnwld.com", "--stat"}, 0, "0 cells, 0 records differ\n"},
      {{"diff", "l1.sna", "tharnwld.com", "--quiet"}, 0, ""},
      {{"diff", "a.sna", "b.com", "--quiet", "--stat"}, 2, ""},
      // The verb is the list's, whatever its first count.
      {{"diff", "l1.sna", "one.sna", "--stat"}, 1, "1 cell, 0 records differ\n"},
  };
  WorldImage one = testing::DemoWorld();
  one.MapGrid[CellIndex(10, 5)] ^= 0x01;  // another terrain
  pair.cli.folder.Write("one.sna", testing::FileWithWorld(kSnapshotFile, one));
  for (const Case& c : cases) {
    const testing::CliResult result = pair.cli.Run(c.args);
    EXPECT_EQ(result.code, c.code) << c.args.back() << result.err;
    EXPECT_EQ(result.out, c.out) << c.args.back();
    EXPECT_EQ(result.ErrLines(), c.code == 2 ? 1u : 0u) << result.err;
  }
}

}  // namespace
}  // namespace tharn
