/*
 * Checks a file service that stands in front of two others, one for the stored folder and one for
 * an opened folder, and reports what it saves and removes. A function passed in says which of the
 * two serves names without a folder, and a second one receives each reported path. The tests write
 * through the service, then compare the reports with what the folders really hold.
 */
#include "hosts/web/web_file_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/native_file_service.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

// The two functions given to `files` hold `this`, so a Reported must stay where it was built.
// `files` comes last because it uses the members above it.
struct Reported {
  testing::TempFolder folder;
  testing::TempFolder opened;
  NativeFileService native{folder.Path()};
  NativeFileService own{opened.Path()};
  // Tests change this after `files` is built, and the service must follow the new value.
  bool useOpened = false;
  std::vector<std::string> saved;
  std::vector<std::string> removed;
  WebFileService files{native, own, [this] { return useOpened; }, [this](const std::string& path, bool wasSaved) {
                         (wasSaved ? saved : removed).push_back(path);
                       }};
};

TEST(WebFileService, ACommittedReplacementIsReportedOnceByItsPath) {
  Reported run;
  bool replaced = false;
  ASSERT_TRUE(WriteReplacement(run.files, "l2.sna", {1, 2, 3}, replaced).ok());
  EXPECT_TRUE(replaced);
  // The path is reported as the caller gave it, without the folder in front.
  EXPECT_EQ(run.saved, std::vector<std::string>{"l2.sna"});
  EXPECT_EQ(run.folder.Read("l2.sna"), (testing::Bytes{1, 2, 3}));
}

// A name not found is said to be missing from the folder as the user knows it.
TEST(WebFileService, TheStoredFolderIsNamedAsTheUserKnowsIt) {
  Reported run;
  EXPECT_EQ(run.files.CurrentFolder(), "the page's folder");
  run.useOpened = true;
  EXPECT_EQ(run.files.CurrentFolder(), run.own.CurrentFolder());
}

// Covers two ways to end without a file: the folder does not exist, or the replacement is
// destroyed after a write but before it is committed.
TEST(WebFileService, AReplacementThatFailsOrIsDroppedIsNotReported) {
  Reported run;
  bool replaced = false;
  EXPECT_FALSE(WriteReplacement(run.files, "no-such-folder/l2.sna", {1}, replaced).ok());
  std::unique_ptr<ReplacementFile> dropped;
  ASSERT_TRUE(run.files.CreateReplacement("l3.sna", dropped).ok());
  ASSERT_TRUE(dropped->Write(testing::Bytes{7}.data(), 1).ok());
  dropped.reset();
  EXPECT_TRUE(run.saved.empty());
  std::vector<std::string> names;
  ASSERT_TRUE(run.files.ListFolder("", names).ok());
  // Nothing is listed at all, neither l3.sna nor a partly written file beside it.
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace tharn

namespace tharn {
namespace {

TEST(WebFileService, AnOpenedFolderServesInsteadOfTheStoredOne) {
  Reported run;
  run.folder.Write("l1.sna", {1});
  run.useOpened = true;
  // Each folder holds a file of a different name, so the listing shows which of them answered.
  run.opened.Write("mine.sna", {2});
  std::vector<std::string> names;
  ASSERT_TRUE(run.files.ListFolder("", names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"mine.sna"});
  EXPECT_EQ(run.files.CurrentFolder(), run.own.CurrentFolder());
  bool replaced = false;
  ASSERT_TRUE(WriteReplacement(run.files, "out.sna", {3}, replaced).ok());
  EXPECT_TRUE(run.opened.Has("out.sna"));
  EXPECT_FALSE(run.folder.Has("out.sna"));
  EXPECT_EQ(run.saved, std::vector<std::string>{"out.sna"});
}

TEST(WebFileService, FullPathsStayInTheStoredFilesAndRemovalsAreReported) {
  Reported run;
  run.useOpened = true;
  // A full path into the stored folder, which must win even though useOpened is set.
  const std::string own = run.folder / "copy.recovery";
  bool replaced = false;
  ASSERT_TRUE(WriteReplacement(run.files, own, {4}, replaced, false).ok());
  EXPECT_TRUE(run.folder.Has("copy.recovery"));
  EXPECT_EQ(run.saved, std::vector<std::string>{own});
  ASSERT_TRUE(run.files.RemoveFile(own).ok());
  EXPECT_FALSE(run.folder.Has("copy.recovery"));
  EXPECT_EQ(run.removed, std::vector<std::string>{own});
  EXPECT_EQ(run.files.RemoveFile(own).kind(), FileStatus::Kind::NotFound);
  // The second removal found nothing, so it adds no report and the count stays at one.
  EXPECT_EQ(run.removed.size(), 1u);
}

}  // namespace
}  // namespace tharn
