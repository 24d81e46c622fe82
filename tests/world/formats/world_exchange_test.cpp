#include "world/formats/world_exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_file_service.h"
#include "world/formats/demo_world.h"

namespace tharn {
namespace {

// Each load and save says which step ended it, on which file and why: the
// front ends word the step and the reason themselves. The files are held in
// memory.
TEST(WorldExchange, AResultNamesTheStepThatEndedItAndItsFile) {
  struct Case {
    const char* what;
    bool save;
    std::string name, templateName;
    ExchangeStep step;
    std::string path;
    Reason reason;
  };
  const Reason notHere = {.fault = Fault::NotFoundInFolder, .words = "/memory"};
  // Of none of the lengths a .sna has: the reason names those.
  const Reason tooShort = kSnapshotFile.LengthFault(100);
  const Reason aFolder = Reason::Of(FileStatus::Error(FileStatus::Kind::IsFolder, ""));
  const Case cases[] = {
      {"a load", false, "l1.sna", "", ExchangeStep::Done, "l1.sna", {}},
      {"a load in another case", false, "L1.SNA", "", ExchangeStep::Done, "l1.sna", {}},
      {"a missing file", false, "none.sna", "", ExchangeStep::Load, "none.sna", notHere},
      {"a short file", false, "short.sna", "", ExchangeStep::Load, "short.sna", tooShort},
      {"a save", true, "out.sna", "l1.sna", ExchangeStep::Done, "out.sna", {}},
      {"a missing template", true, "out.sna", "none.sna", ExchangeStep::ReadTemplate, "none.sna", notHere},
      {"a short template", true, "out.sna", "short.sna", ExchangeStep::ReadTemplate, "short.sna", tooShort},
      {"the template itself", true, "L1.sna", "l1.sna", ExchangeStep::TemplateItself, "l1.sna", {}},
      {"a folder", true, "sub", "l1.sna", ExchangeStep::Save, "sub", aFolder},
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
    EXPECT_EQ(result.reason.fault, c.reason.fault) << c.what;
    EXPECT_EQ(result.reason.status.kind(), c.reason.status.kind()) << c.what;
    EXPECT_EQ(result.reason.has, c.reason.has) << c.what;
    EXPECT_EQ(result.reason.needs, c.reason.needs) << c.what;
    EXPECT_EQ(result.reason.allowed.data(), c.reason.allowed.data()) << c.what;
    EXPECT_EQ(result.reason.words, c.reason.words) << c.what;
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
