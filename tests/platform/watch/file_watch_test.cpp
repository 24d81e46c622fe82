// The system's watch on real files: a write in place, a rename over the
// file, a removal and a rename away are each reported once the folder is
// quiet; another file of the folder is not, nor anything once the watch
// names no file.
#include "platform/watch/file_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "platform/watch/watched_place.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

// Long enough for the system to have told the watch of anything it would,
// several times over the watch's own quiet time.
constexpr auto kSettled = std::chrono::milliseconds(10 * FileWatch::kQuietMs);

class FileWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    watch = MakeNativeFileWatch(folder.Path());
    if (watch == nullptr) GTEST_SKIP() << "no file watch on this system";
    folder.Write("l1.sna", Bytes(100, 1));
    folder.Write("other.sna", Bytes(100, 2));
  }

  // Whether AwaitChange reports something after `change`, given time to.
  bool Reports(const std::function<void()>& change) {
    std::future<bool> waited = std::async(std::launch::async, [this] { return watch->AwaitChange(); });
    change();
    if (waited.wait_for(kSettled) == std::future_status::ready) return waited.get();
    watch->Interrupt();
    return waited.get();
  }

  TempFolder folder;
  std::unique_ptr<FileWatch> watch;
};

TEST_F(FileWatchTest, EveryWayTheFileChangesIsReportedAndOtherFilesAreNot) {
  watch->Watch("l1.sna");
  const std::string file = folder / "l1.sna";
  struct Case {
    const char* name;
    std::function<void()> change;
    bool reported;
  };
  const Case cases[] = {
      {"written in place", [&] { folder.Write("l1.sna", Bytes(200, 3)); }, true},
      {"another file written", [&] { folder.Write("other.sna", Bytes(200, 4)); }, false},
      {"replaced by a rename",
       [&] {
         folder.Write("l1.sna.new", Bytes(300, 5));
         std::filesystem::rename(folder / "l1.sna.new", file);
       },
       true},
      {"renamed away", [&] { std::filesystem::rename(file, folder / "kept.sna"); }, true},
      {"made again", [&] { folder.Write("l1.sna", Bytes(100, 6)); }, true},
      {"removed", [&] { std::filesystem::remove(file); }, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Reports(c.change), c.reported) << c.name;
}

// A save in several writes is one report: the next wait waits again.
TEST_F(FileWatchTest, ChangesInQuickSuccessionAreReportedOnce) {
  watch->Watch("l1.sna");
  EXPECT_TRUE(Reports([&] {
    for (int i = 0; i < 5; ++i) folder.Write("l1.sna", Bytes(100 + i, 7));
  }));
  EXPECT_FALSE(Reports([] {}));
}

TEST_F(FileWatchTest, AWatchMovedToAnotherFileOrToNoneReportsOnlyThat) {
  watch->Watch("l1.sna");
  watch->Watch("other.sna");
  EXPECT_FALSE(Reports([&] { folder.Write("l1.sna", Bytes(200, 8)); }));
  EXPECT_TRUE(Reports([&] { folder.Write("other.sna", Bytes(200, 9)); }));
  watch->Watch("");
  EXPECT_FALSE(Reports([&] { folder.Write("other.sna", Bytes(300, 10)); }));
}

TEST_F(FileWatchTest, AFileInAFolderBelowIsWatchedThere) {
  std::filesystem::create_directory(folder / "maps");
  folder.Write("maps/l1.sna", Bytes(100, 11));
  watch->Watch("maps/l1.sna");
  EXPECT_FALSE(Reports([&] { folder.Write("l1.sna", Bytes(200, 12)); }));
  EXPECT_TRUE(Reports([&] { folder.Write("maps/l1.sna", Bytes(200, 13)); }));
}

TEST(WatchedPlace, SplitsAPathIntoTheFolderWatchedAndTheNameThatCounts) {
  struct Case {
    const char* working;
    const char* path;
    bool backslashes;
    WatchedPlace place;
  };
  const Case cases[] = {
      {"", "l1.sna", false, {".", "l1.sna"}},
      {"/games", "l1.sna", false, {"/games", "l1.sna"}},
      {"/games", "maps/l1.sna", false, {"/games/maps", "l1.sna"}},
      {"/games", "/l1.sna", false, {"/", "l1.sna"}},
      {"/games", "", false, {"", ""}},
      {"/games", "maps/", false, {"", ""}},
      {"/games", "a\\b.sna", false, {"/games", "a\\b.sna"}},
      {"C:\\games", "maps\\l1.sna", true, {"C:\\games\\maps", "l1.sna"}},
      {"C:\\games", "maps/l1.sna", true, {"C:\\games\\maps", "l1.sna"}},
      {"C:\\games", "D:\\l1.sna", true, {"D:\\", "l1.sna"}},
      {"C:\\games", "\\l1.sna", true, {"\\", "l1.sna"}},
  };
  for (const Case& c : cases) {
    const WatchedPlace place = PlaceOf(c.working, c.path, c.backslashes);
    EXPECT_EQ(place.folder, c.place.folder) << c.path;
    EXPECT_EQ(place.name, c.place.name) << c.path;
  }
}

}  // namespace
}  // namespace tharn
