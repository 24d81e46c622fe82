/*
 * Checks how a requested name is resolved against the files on the disk, for reading and for
 * writing, and how the folder is split off a name. Each table row gets a fresh temporary folder
 * with one-byte files, seen through a file service rooted there. Where the file system itself
 * ignores case, the path expected is the name as asked for.
 */
#include "world/file_name_matching.h"

#include <gtest/gtest.h>

#include "platform/native_file_service.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::kFileSystemIgnoresCase;
using testing::TempFolder;

TEST(FileNameMatching, ReadingTakesTheExactNameFirstThenAVariantInCase) {
  struct Case {
    std::vector<const char*> onDisk;
    const char* name;
    const char* found;  // nullptr: not found
  };
  // Sorted order is by character code: "L1.sna" comes before "l1.SNA" because "L" (0x4C) is less
  // than "l" (0x6C).
  const Case cases[] = {
      {{"l1.sna"}, "l1.sna", "l1.sna"},
      {{"L1.SNA"}, "l1.sna", "L1.SNA"},
      {{"tharnwld.com"}, "THARNWLD.COM", "tharnwld.com"},
      {{"L1.SNA", "l1.sna"}, "l1.sna", "l1.sna"},
      {{"l1.SNA", "L1.sna"}, "l1.sna", "L1.sna"},  // several variants: the first in sorted order
      {{"l1.snax", "l1.sn"}, "l1.sna", nullptr},
      {{"sub/MAP.SNA"}, "sub/map.sna", "sub/MAP.SNA"},
      {{}, "nosuch/map.sna", nullptr},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (const char* name : c.onDisk) {
      // Write opens a file but makes no folders, so "sub" must exist first; for a bare name the
      // parent is the temporary folder itself and nothing is made.
      std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
      folder.Write(name, Bytes(1, 0));
    }
    NativeFileService files(folder.Path());
    std::string path;
    const FileStatus status = FindFileToRead(files, c.name, path);
    if (c.found) {
      EXPECT_TRUE(status.ok()) << c.name;
      EXPECT_EQ(path, kFileSystemIgnoresCase ? c.name : c.found) << c.name;
    } else {
      EXPECT_EQ(status.kind(), FileStatus::Kind::NotFound) << c.name;
    }
  }
}

TEST(FileNameMatching, WritingReplacesAVariantInCaseOrCreatesTheNameAsGiven) {
  struct Case {
    std::vector<const char*> onDisk;
    const char* name;
    const char* path;
    bool exists;
  };
  const Case cases[] = {
      {{}, "l2.sna", "l2.sna", false},
      {{"L2.SNA"}, "l2.sna", "L2.SNA", true},
      {{"THARNWLX.COM", "tharnwlx.com"}, "tharnwlx.com", "tharnwlx.com", true},
      {{"other.sna"}, "MAP.sna", "MAP.sna", false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (const char* name : c.onDisk) folder.Write(name, Bytes(1, 0));
    NativeFileService files(folder.Path());
    std::string path;
    bool exists = false;
    // A name that matches nothing is still a success here, unlike in reading: exists tells a new
    // file from a replacement.
    ASSERT_TRUE(FindFileToWrite(files, c.name, path, exists).ok()) << c.name;
    EXPECT_EQ(path, kFileSystemIgnoresCase ? c.name : c.path) << c.name;
    EXPECT_EQ(exists, c.exists) << c.name;
  }
}

TEST(FileNameMatching, FolderOfANameIsWhereItsFileLies) {
  EXPECT_EQ(FolderOf("l1.sna"), ".");
  EXPECT_EQ(FolderOf("a/b/l1.sna"), "a/b");
  EXPECT_EQ(FolderOf("/l1.sna"), "/");
}

}  // namespace
}  // namespace tharn
