// PrintScreen: the screen as a PNG under the first free name, its name on
// standard output, no key for the program; a failed write says so and loses
// nothing.
#include "images/screenshots.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "images/indexed_png.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::FileOp;
using testing::WorldSession;

constexpr HostEvent kPrintScreen{HostEvent::Kind::Screenshot, 0};

TEST(Screenshots, FirstFreeNameCountsFromOneAndIgnoresCase) {
  struct NameCase {
    std::vector<std::string> taken;
    const char* expected;
  };
  const NameCase cases[] = {
      {{}, "tharnwold-0001.png"},
      {{"l1.sna", "tharnwold-0002.png"}, "tharnwold-0001.png"},
      {{"tharnwold-0001.png", "THARNWOLD-0002.PNG"}, "tharnwold-0003.png"},
      {{"tharnwold-0001.png.tmp", "tharnwold-1.png"}, "tharnwold-0001.png"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(FirstFreeScreenshotName(c.taken), c.expected);
  std::vector<std::string> all;
  for (int i = 1; i <= 9999; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "tharnwold-%04d.png", i);
    all.push_back(name);
  }
  EXPECT_EQ(FirstFreeScreenshotName(all), "tharnwold-10000.png") << "past 9999 the number grows";
}

// The printed path leads to the picture from the folder the program was started in.
TEST(Screenshots, ThePrintedPathIsRelativeToTheStartFolderWhereThatWorks) {
  struct Case {
    const char* start;
    const char* work;
    const char* shown;
  };
  const Case cases[] = {
      {"", "/home/u/maps", "tharnwold-0001.png"},               // no start folder known
      {"/home/u/maps", "/home/u/maps", "tharnwold-0001.png"},
      {"/home/u/maps/", "/home/u/maps", "tharnwold-0001.png"},
      {"/home/u", "/home/u/maps", "maps/tharnwold-0001.png"},
      {"/home/u", "/home/u/maps/old", "maps/old/tharnwold-0001.png"},
      {"/", "/srv/maps", "srv/maps/tharnwold-0001.png"},
      {"/home/u/maps", "/home/u/map", "/home/u/map/tharnwold-0001.png"},  // a sibling: the full path
      {"/home/u/ma", "/home/u/maps", "/home/u/maps/tharnwold-0001.png"},  // a prefix that is no folder
      {"/home/u/maps/old", "/home/u/maps", "/home/u/maps/tharnwold-0001.png"},
      {"C:\\Users\\u", "C:\\Users\\u\\maps", "maps\\tharnwold-0001.png"},
      {"C:\\Users\\u", "D:\\maps", "D:\\maps\\tharnwold-0001.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShownScreenshotPath(c.start, c.work, "tharnwold-0001.png"), c.shown) << c.start << " " << c.work;
}

TEST(Screenshots, PrintScreenSavesTheScreenAndGivesNoKey) {
  WorldSession session;
  HeadlessHost& host = session.run.host;
  Bytes expected;
  host.onWait = [&](const Page& shown) {
    if (expected.empty()) expected = EncodeIndexedPng(shown.data(), kScreenWidth, kScreenHeight);
  };
  // A key the menu ignores would redraw the mosaics; none must come between.
  host.Push(kPrintScreen).Push(kPrintScreen).Type("q");
  ASSERT_EQ(session.run.Run(), 0);
  EXPECT_TRUE(host.KeysLeft() == 0 && !host.ScriptExhausted());
  EXPECT_EQ(session.run.out.str(), "tharnwold-0001.png\ntharnwold-0002.png\n");
  EXPECT_EQ(session.run.err.str(), "");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(session.folder.Read("tharnwold-0001.png"), expected);
  EXPECT_EQ(session.folder.Read("tharnwold-0002.png"), expected);
  EXPECT_EQ(session.folder.Contents().size(), 2u) << "no temporary file is left";
}

TEST(Screenshots, AFailedWriteLeavesNoFileAndTheProgramGoesOn) {
  for (FileOp op : {FileOp::List, FileOp::Create, FileOp::Write, FileOp::Flush, FileOp::Close, FileOp::Rename}) {
    WorldSession session;
    session.files.FailCall(op, 1, FileStatus::FromErrno(ENOSPC));
    session.run.host.Push(kPrintScreen).Type("q");
    EXPECT_EQ(session.run.Run(), 0) << FileOpName(op);
    EXPECT_EQ(session.run.out.str(), "") << FileOpName(op);
    EXPECT_EQ(session.run.err.str(),
              "tharnwold-edit: cannot save the screenshot tharnwold-0001.png: No space left on device\n")
        << FileOpName(op);
    EXPECT_TRUE(session.folder.Contents().empty()) << FileOpName(op);
  }
}

}  // namespace
}  // namespace tharn
