// The system's watch on real files, waited on as a host waits on it: a
// write in place, a rename over the file, a removal and a rename away are
// each reported once, when the folder is quiet; another file of the folder
// is not, nor anything once the watch names no file.
#include "platform/watch/file_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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

// AwaitChange over and over on a thread of its own, as a host runs it,
// counting its reports.
class Waiter {
 public:
  explicit Waiter(FileWatch& watch) : watch_(watch), thread_([this] {
    while (watch_.AwaitChange()) {
      const std::lock_guard<std::mutex> lock(mutex_);
      ++reports_;
      reported_.notify_all();
    }
  }) {}
  ~Waiter() {
    watch_.Interrupt();
    thread_.join();
  }

  // The reports that `change` brings: once the first has come (or the time
  // for it has gone), a moment more for any second one.
  int ReportsOf(const std::function<void()>& change) {
    std::unique_lock<std::mutex> lock(mutex_);
    const int before = reports_;
    lock.unlock();
    change();
    lock.lock();
    if (!reported_.wait_for(lock, kSettled, [&] { return reports_ > before; })) return 0;
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * FileWatch::kQuietMs));
    lock.lock();
    return reports_ - before;
  }

 private:
  FileWatch& watch_;
  std::mutex mutex_;
  std::condition_variable reported_;
  int reports_ = 0;
  std::thread thread_;
};

class FileWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    watch = MakeNativeFileWatch(folder.Path());
    if (watch == nullptr) GTEST_SKIP() << "no file watch on this system";
    folder.Write("l1.sna", Bytes(100, 1));
    folder.Write("other.sna", Bytes(100, 2));
  }

  TempFolder folder;
  std::unique_ptr<FileWatch> watch;
};

TEST_F(FileWatchTest, EveryWayTheFileChangesIsReportedOnceAndOtherFilesAreNot) {
  watch->Watch("l1.sna");
  Waiter waiter(*watch);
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
  for (const Case& c : cases) EXPECT_EQ(waiter.ReportsOf(c.change), c.reported ? 1 : 0) << c.name;
}

// A save in several writes is one report.
TEST_F(FileWatchTest, ChangesInQuickSuccessionAreReportedOnce) {
  watch->Watch("l1.sna");
  Waiter waiter(*watch);
  EXPECT_EQ(waiter.ReportsOf([&] {
    for (int i = 0; i < 5; ++i) folder.Write("l1.sna", Bytes(100 + i, 7));
  }), 1);
}

TEST_F(FileWatchTest, AWatchMovedToAnotherFileOrToNoneReportsOnlyThat) {
  watch->Watch("l1.sna");
  Waiter waiter(*watch);
  watch->Watch("other.sna");
  EXPECT_EQ(waiter.ReportsOf([&] { folder.Write("l1.sna", Bytes(200, 8)); }), 0);
  EXPECT_EQ(waiter.ReportsOf([&] { folder.Write("other.sna", Bytes(200, 9)); }), 1);
  watch->Watch("");
  EXPECT_EQ(waiter.ReportsOf([&] { folder.Write("other.sna", Bytes(300, 10)); }), 0);
}

TEST_F(FileWatchTest, AFileInAFolderBelowIsWatchedThere) {
  std::filesystem::create_directory(folder / "maps");
  folder.Write("maps/l1.sna", Bytes(100, 11));
  watch->Watch("maps/l1.sna");
  Waiter waiter(*watch);
  EXPECT_EQ(waiter.ReportsOf([&] { folder.Write("l1.sna", Bytes(200, 12)); }), 0);
  EXPECT_EQ(waiter.ReportsOf([&] { folder.Write("maps/l1.sna", Bytes(200, 13)); }), 1);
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
