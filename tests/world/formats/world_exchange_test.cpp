#include "world/formats/world_exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/text/code_page_437.h"
#include "support/memory_file_service.h"
#include "world/formats/demo_world.h"

namespace tharn {
namespace {

// `before` and `n` times `text`, built by appending (GCC 12 misreads the
// same built with operator+ as an overlapping copy).
std::string Times(const char* before, const char* text, int n) {
  std::string all(before);
  for (int i = 0; i < n; ++i) all.append(text);
  return all;
}

// A long folder keeps its end, from a folder boundary on, and the line fits
// the failure screen.
TEST(WorldExchange, AMissingFileNamesItsFolderInALineThatFits) {
  const std::string deep = "/home/someone/a/rather/long/path/to/where/the/tharnwold/files/are/kept/games";
  struct Case {
    std::string folder;
    std::string reason;
  };
  const Case cases[] = {
      {"/home/pat/games", "The file was not found in /home/pat/games."},
      {"/" + std::string(51, 'x'), "The file was not found in /" + std::string(51, 'x') + "."},
      {deep, "The file was not found in .../path/to/where/the/tharnwold/files/are/kept/games."},
      {"/" + std::string(80, 'y'), "The file was not found in ..." + std::string(49, 'y') + "."},
      // Characters, not bytes, take the columns: "é" is two bytes, and one
      // that would be cut in two is left out whole.
      {Times("/", "é", 51), Times("The file was not found in /", "é", 51).append(".")},
      {Times("/", "é", 80), Times("The file was not found in ...", "é", 49).append(".")},
      {Times("/", "中", 60).append("/games"), "The file was not found in .../games."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotFoundIn(c.folder), c.reason) << c.folder;
    EXPECT_LE(Cp437OfUtf8(NotFoundIn(c.folder)).size(), kScreenColumns) << c.folder;
  }
}

// Each load and save says which step ended it and on which file: the front
// ends word the step themselves. The files are held in memory.
TEST(WorldExchange, AResultNamesTheStepThatEndedItAndItsFile) {
  struct Case {
    const char* what;
    bool save;
    std::string name, templateName;
    ExchangeStep step;
    std::string path, reason;
  };
  const Case cases[] = {
      {"a load", false, "l1.sna", "", ExchangeStep::Done, "l1.sna", ""},
      {"a load in another case", false, "L1.SNA", "", ExchangeStep::Done, "l1.sna", ""},
      {"a missing file", false, "none.sna", "", ExchangeStep::Load, "none.sna",
       "The file was not found in /memory."},
      {"a short file", false, "short.sna", "", ExchangeStep::Load, "short.sna",
       "It is not a world file: it is too short (100 bytes, at least 20187 needed)."},
      {"a save", true, "out.sna", "l1.sna", ExchangeStep::Done, "out.sna", ""},
      {"a missing template", true, "out.sna", "none.sna", ExchangeStep::ReadTemplate, "none.sna",
       "The file was not found in /memory."},
      {"a short template", true, "out.sna", "short.sna", ExchangeStep::ReadTemplate, "short.sna",
       "It is not a world file: it is too short (100 bytes, at least 20187 needed)."},
      {"the template itself", true, "L1.sna", "l1.sna", ExchangeStep::TemplateItself, "l1.sna", ""},
      {"a folder", true, "sub", "l1.sna", ExchangeStep::Save, "sub", "That is a folder, not a file."},
  };
  for (const Case& c : cases) {
    testing::MemoryFileService files;
    files.Write("l1.sna", MakeDemoSnapshot());
    files.Write("short.sna", std::vector<std::uint8_t>(100, 1));
    files.MakeFolder("sub");
    WorldImage world;
    world.InitWorldImage();
    WorldExchange exchange(files);
    const ExchangeResult result = c.save ? exchange.Save(kSnapshotFile, c.templateName, c.name, world, std::nullopt)
                                         : exchange.Load(kSnapshotFile, c.name, world);
    EXPECT_EQ(result.step, c.step) << c.what;
    EXPECT_EQ(result.path, c.path) << c.what;
    EXPECT_EQ(result.reason, c.reason) << c.what;
    EXPECT_EQ(result.ok(), c.step == ExchangeStep::Done) << c.what;
  }
}

// The size of a whole file comes with its load when it is asked for, though
// the load reads only the part it needs.
TEST(WorldExchange, ALoadGivesTheFileSizeWhenAsked) {
  testing::MemoryFileService files;
  files.Write("l1.sna", MakeDemoSnapshot());
  WorldImage world;
  world.InitWorldImage();
  std::uint64_t size = 0;
  ASSERT_TRUE(WorldExchange(files).Load(kSnapshotFile, "l1.sna", world, &size).ok());
  EXPECT_EQ(size, MakeDemoSnapshot().size());
}

}  // namespace
}  // namespace tharn
