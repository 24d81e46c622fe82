// tharnwold check: one line a finding with the cell as the status panel
// shows it, a line of counts, the JSON's shape, and the exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/editor_session.h"

#ifdef THARN_HAVE_TILED
#include <nlohmann/json.hpp>
#endif

namespace tharn {
namespace {

using testing::CliInMemory;
using testing::SetCell;

// Three files in memory, one for each outcome: every.sna has problems and notes, clean.com has
// neither, and notes.sna has a note alone. The tests below rely on these names and on the exact
// findings each world gives.
CliInMemory WithWorlds() {
  CliInMemory cli;
  WorldImage clean;
  testing::BuildKeepWorld(clean);
  WorldImage every;
  testing::BuildFindingsWorld(every);
  cli.folder.Write("every.sna", testing::FileWithWorld(kSnapshotFile, every));
  cli.folder.Write("clean.com", testing::FileWithWorld(kGameExecutableFile, clean));
  WorldImage notesOnly;
  testing::BuildPlainWorld(notesOnly);
  // The same cell that gives every.sna its last note: a keep without a record, but on a protected
  // cell, so it counts as a note and leaves the exit code at 0.
  SetCell(notesOnly, 22, 37, 0x07);
  cli.folder.Write("notes.sna", testing::FileWithWorld(kSnapshotFile, notesOnly));
  return cli;
}

TEST(Check, OneLineAFindingTheProblemsFirstThenTheCounts) {
  CliInMemory cli = WithWorlds();
  const testing::CliResult result = cli.Run({"check", "every.sna"});
  EXPECT_EQ(result.code, 1) << result.err;
  EXPECT_EQ(result.err, "");
  // The whole output is compared, so wording and order both count: problems come before notes, and
  // each group runs down the map by row. The panel's X and Y are one less than the map's, so cell
  // (3, 4) prints as X = 2, Y = 3. The stray match at byte 1178 is position (1178 - 210) / 4 = 242
  // of the stronghold run, past that table's 240 records and so inside the occupant table.
  EXPECT_EQ(result.out,
            "every.sna: X = 2, Y = 3: named-twice: Citadel (The) is named by stronghold records 4 and 10: G moves "
            "record 4 alone\n"
            "every.sna: X = 39, Y = 19: no-record: Keep (Dodrak) is named by no stronghold record\n"
            "every.sna: X = 9, Y = 29: stray-match: Keep (Ithril) is named by no stronghold record: G moves bytes "
            "1178 and 1179, inside occupant record 0, with it\n"
            "every.sna: X = 4, Y = 4: domain-in-pieces: Domain 9 (Weird) lies in 2 pieces: 1 cell apart from its "
            "largest\n"
            "every.sna: X = 47, Y = 18: object-no-key: Moon ring on Forest (Gorgrath): no key puts it back, and a "
            "terrain key here takes it for good\n"
            "every.sna: X = 21, Y = 36: no-record: Keep (Shimeril) is named by no stronghold record; it stands on a "
            "protected cell, which G leaves alone\n"
            "every.sna: 3 problems, 3 notes\n");
}

TEST(Check, ExitsZeroWithoutProblemsOneWithTwoOnTroubleCheckingTheRest) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::vector<std::string> summaries;
    std::size_t errLines;
  };
  // In the last case two of the three names give no world. Each costs one error line, every.sna is
  // still checked between them, and the exit code is 2 although its problems alone would give 1.
  const Case cases[] = {
      {{"check", "clean.com"}, 0, {"clean.com: 0 problems, 0 notes\n"}, 0},
      {{"check", "notes.sna"}, 0, {"notes.sna: 0 problems, 1 note\n"}, 0},
      {{"check", "clean.com", "every.sna"}, 1, {"clean.com: 0 problems, 0 notes\n", "every.sna: 3 problems, 3 notes\n"}, 0},
      {{"check", "missing.sna", "every.sna", "world.png"}, 2, {"every.sna: 3 problems, 3 notes\n"}, 2},
  };
  for (const Case& c : cases) {
    CliInMemory cli = WithWorlds();
    const testing::CliResult result = cli.Run(c.args);
    EXPECT_EQ(result.code, c.code) << c.args[1] << result.err;
    EXPECT_EQ(result.ErrLines(), c.errLines) << result.err;
    std::size_t at = 0;
    for (const std::string& summary : c.summaries) {
      // Searching on from the previous match makes the summaries appear in the order of the
      // arguments. Once one is missing, at is npos and the later searches fail too.
      at = result.out.find(summary, at);
      EXPECT_NE(at, std::string::npos) << summary << "in:\n" << result.out;
    }
  }
  CliInMemory cli = WithWorlds();
  const testing::CliResult missing = cli.Run({"check", "missing.sna", "clean.com"});
  // Finding the prefix at position 0 means that the error line starts with the program's name and
  // the file it is about.
  EXPECT_EQ(missing.err.rfind("tharnwold: missing.sna: ", 0), 0u) << missing.err;
  // Naming no file at all counts as trouble, not as a check without findings.
  EXPECT_EQ(cli.Run({"check"}).code, 2);
}

#ifdef THARN_HAVE_TILED
using Json = nlohmann::json;

// Every key of `shape` is in `value` with the type it names ("int", "bool",
// "string", "array", "object"); keys not named may be there too.
::testing::AssertionResult HasShape(const Json& value, const std::vector<std::pair<const char*, const char*>>& shape) {
  for (const auto& [key, type] : shape) {
    // This comes before the lookup because operator[] on a const Json must not be given a key that
    // is absent. A value that is no object contains no key, so it fails here as well.
    if (!value.contains(key)) return ::testing::AssertionFailure() << "no \"" << key << "\" in " << value.dump();
    const Json& field = value[key];
    const std::string t = type;
    // A type name other than the first four is taken as "object", so a misspelt one in a shape
    // tests for an object. Unsigned numbers pass as "int".
    const bool ok = t == "int" ? field.is_number_integer() : t == "bool" ? field.is_boolean()
                    : t == "string" ? field.is_string() : t == "array" ? field.is_array() : field.is_object();
    if (!ok) return ::testing::AssertionFailure() << "\"" << key << "\" is no " << t << " in " << value.dump();
  }
  return ::testing::AssertionSuccess();
}

TEST(Check, TheJsonHasItsDocumentedShape) {
  CliInMemory cli = WithWorlds();
  const testing::CliResult one = cli.Run({"check", "every.sna", "--json"});
  EXPECT_EQ(one.code, 1) << one.err;
  const Json world = Json::parse(one.out);
  // A single world is written as a bare object; the array form is tested further down.
  ASSERT_TRUE(world.is_object());
  EXPECT_TRUE(HasShape(world, {{"file", "string"}, {"kind", "string"}, {"problems", "array"}, {"notes", "array"},
                               {"protected", "array"}, {"strongholds", "array"}, {"counts", "object"}}));
  EXPECT_EQ(world["file"], "every.sna");

  // Cells are columns 1..64 and rows 1..61.
  std::vector<std::string> problems, notes;
  for (const Json& f : world["problems"]) {
    EXPECT_TRUE(HasShape(f, {{"kind", "string"}, {"x", "int"}, {"y", "int"}, {"domain", "int"},
                             {"protected", "bool"}, {"description", "string"}}));
    // The JSON gives map coordinates where the text gives the panel's: the citadel is 3,4 here and
    // X = 2, Y = 3 in the text.
    problems.push_back(f["kind"].get<std::string>() + " " + f["x"].dump() + "," + f["y"].dump());
  }
  for (const Json& f : world["notes"]) notes.push_back(f["kind"].get<std::string>() + " " + f["x"].dump() + "," + f["y"].dump());
  EXPECT_EQ(problems, (std::vector<std::string>{"named-twice 3,4", "no-record 40,20", "stray-match 10,30"}));
  EXPECT_EQ(notes, (std::vector<std::string>{"domain-in-pieces 5,5", "object-no-key 48,19", "no-record 22,37"}));
  // The fixed indexes from here on follow the order of the two lists just compared; a finding
  // added to the world or sorted differently shifts them.
  const Json& twice = world["problems"][0];
  EXPECT_TRUE(HasShape(twice, {{"table", "string"}, {"records", "array"}}));
  EXPECT_TRUE(HasShape(twice["records"][1], {{"table", "string"}, {"record", "int"}, {"offset", "int"}}));
  // Stronghold record 10 lies at 210 + 10 * 4 = 250.
  EXPECT_EQ(twice["records"][1]["offset"], 250);
  // This is 1178, the first of the two bytes that the text output names for the same finding.
  EXPECT_EQ(world["problems"][2]["offset"], kOccupantTableOffset + 8);
  const Json& pieces = world["notes"][0];
  EXPECT_EQ(pieces["domain"], 9);
  EXPECT_EQ(pieces["pieces"], 2);
  EXPECT_EQ(pieces["apart"], 1);
  EXPECT_EQ(world["notes"][1]["object"], 15);
  // Being protected is what sets this finding apart from the no-record at 40,20, which is listed
  // as a problem.
  EXPECT_EQ(world["notes"][2]["protected"], true);

  // The size is asserted, not just expected, because indexing a const Json array past its end is
  // undefined.
  ASSERT_EQ(world["protected"].size(), 10u);
  for (const Json& p : world["protected"])
    EXPECT_TRUE(HasShape(p, {{"x", "int"}, {"y", "int"}, {"terrain", "string"}, {"object", "string"}, {"domain", "int"}}));
  EXPECT_EQ(world["protected"][5]["terrain"], "Keep");
  // The citadel and the three keeps that the findings name. The citadel is the topmost and comes
  // first, so its two records, 4 and 10, are the ones counted below.
  ASSERT_EQ(world["strongholds"].size(), 4u);
  for (const Json& s : world["strongholds"])
    EXPECT_TRUE(HasShape(s, {{"x", "int"}, {"y", "int"}, {"terrain", "string"}, {"object", "string"},
                             {"domain", "int"}, {"protected", "bool"}, {"records", "array"}}));
  EXPECT_EQ(world["strongholds"][0]["records"].size(), 2u);

  const Json& counts = world["counts"];
  ASSERT_TRUE(HasShape(counts, {{"terrains", "array"}, {"objects", "array"}, {"domains", "array"}}));
  // The lists have a fixed length whatever the map holds, and an entry's index is its code or id:
  // domains[9] is domain 9, the one in two pieces.
  EXPECT_EQ(counts["terrains"].size(), 16u);
  EXPECT_EQ(counts["objects"].size(), 16u);
  EXPECT_EQ(counts["domains"].size(), 64u);
  EXPECT_TRUE(HasShape(counts["terrains"][7], {{"code", "int"}, {"name", "string"}, {"cells", "int"}}));
  // Keeps only: the citadel is a stronghold too but has a terrain of its own, hence 3 here against
  // 4 strongholds.
  EXPECT_EQ(counts["terrains"][7]["cells"], 3);
  EXPECT_TRUE(HasShape(counts["domains"][9],
                       {{"id", "int"}, {"name", "string"}, {"cells", "int"}, {"strongholds", "int"}, {"pieces", "int"}}));
  EXPECT_EQ(counts["domains"][9]["pieces"], 2);

  // Several worlds: an array of them, in the order given.
  const testing::CliResult several = cli.Run({"check", "--json", "clean.com", "every.sna"});
  const Json worlds = Json::parse(several.out);
  ASSERT_TRUE(worlds.is_array());
  ASSERT_EQ(worlds.size(), 2u);
  EXPECT_EQ(worlds[0]["file"], "clean.com");
  EXPECT_EQ(worlds[0]["problems"].size(), 0u);
  // A world's object is the same in the array as when it is checked alone. The option also stands
  // before the names here and after them above, and both places work.
  EXPECT_EQ(worlds[1], world);
  // None that loads: an empty array, still JSON.
  const testing::CliResult none = cli.Run({"check", "--json", "a.sna", "b.sna"});
  EXPECT_EQ(none.code, 2);
  // The output must still parse when nothing loads, so a script can read it before looking at the
  // exit code.
  EXPECT_EQ(Json::parse(none.out), Json::array());
}
#endif

}  // namespace
}  // namespace tharn
