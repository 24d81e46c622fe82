// tharnwold info: the counts, domains, strongholds and records of a world.
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "support/editor_session.h"

namespace tharn {
namespace {

// No real folder is needed: the files are held in memory.
using testing::CliInMemory;

// The plain world (Plains, 8 x 8-cell domains, no records) with a citadel
// at (1, 1), a keep holding wolves at (40, 20), and four records: two name
// the keep, one the citadel, one a cell of plain land.
struct SmallWorld {
  SmallWorld() {
    WorldImage world;
    testing::BuildPlainWorld(world);
    testing::SetCell(world, 1, 1, 0x01);
    testing::SetCell(world, 40, 20, 0x17);
    testing::SetRecord(world, kStrongholdTableOffset, 2, 1);
    testing::SetRecord(world, kStrongholdTableOffset + 4 * 4, 40, 20);
    testing::SetRecord(world, kOccupantTableOffset, 1, 1);
    testing::SetRecord(world, kOccupantTableOffset + 32, 40, 20);
    cli.folder.Write("w.sna", testing::FileWithWorld(kSnapshotFile, world));
  }
  CliInMemory cli;
};

TEST(Info, CountsTheWorldAndNamesItsStrongholdsAndRecords) {
  SmallWorld small;
  const testing::CliResult result = small.cli.Run({"info", "w.sna"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("file: w.sna\nkind: 48K snapshot (.sna)\nsize: 49179 bytes\n", 0), 0u) << result.out;
  for (const char* line : {
           "terrain Mountains: 0 cells\n", "terrain Citadel: 1 cell\n", "terrain Keep: 1 cell\n",
           "terrain Plains: 3902 cells\n", "object None: 3903 cells\n", "object Wolves: 1 cell\n",
           "domain 0 The: 64 cells, 1 stronghold, 1 piece\n", "domain 20 Dodrak: 64 cells, 1 stronghold, 1 piece\n",
           "domain 63 Coom: 40 cells, 0 strongholds, 1 piece\n",
           "Citadel at X 0 Y 0, domain 0 The: occupant record 0\n",
           "Keep at X 39 Y 19, domain 20 Dodrak: stronghold record 4, occupant record 1\n",
           "stronghold record 0: X 1 Y 0 holds no stronghold\n", "records naming no cell: 268\n"})
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "in:\n" << result.out;
  // 3 lines of the file, 16 terrains, 16 objects, 64 domains, 2 strongholds,
  // 1 stray record, 1 count.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3 + 16 + 16 + 64 + 2 + 1 + 1);
}

TEST(Info, GivesTheSameAsJson) {
  SmallWorld small;
  const testing::CliResult result = small.cli.Run({"info", "--json", "w.sna"});
  ASSERT_EQ(result.code, 0) << result.err;
  for (const char* part : {
           "\"file\": \"w.sna\"", "\"kind\": \"sna\"", "\"size\": 49179",
           "{\"code\": 15, \"name\": \"Plains\", \"cells\": 3902}",
           "{\"code\": 1, \"name\": \"Wolves\", \"cells\": 1}",
           "{\"id\": 20, \"name\": \"Dodrak\", \"cells\": 64, \"strongholds\": 1, \"pieces\": 1}",
           "{\"x\": 39, \"y\": 19, \"terrain\": \"Keep\", \"object\": \"Wolves\", \"domain\": 20, \"records\": "
           "[{\"table\": \"stronghold\", \"record\": 4, \"offset\": 226}, {\"table\": \"occupant\", \"record\": 1, "
           "\"offset\": 1202}]}",
           "\"strayRecords\": [\n    {\"table\": \"stronghold\", \"record\": 0, \"offset\": 210, \"x\": 1, \"y\": 0}\n  ]",
           "\"recordsNamingNoCell\": 268\n}\n"})
    EXPECT_NE(result.out.find(part), std::string::npos) << part << "\nin:\n" << result.out;
}

}  // namespace
}  // namespace tharn
