/*
 * Checks how a typed name becomes the path of a file on disk, for loads and for saves. Each table
 * row gets its own temporary folder, filled with one-byte files because only their names matter,
 * and a file service on that folder resolves the name. The test of the unlistable folder puts a
 * fault-injecting service in between, and FolderOf is tried on plain strings without any disk.
 */
#include "world/formats/file_name_matching.h"

#include <gtest/gtest.h>

#include "platform/files/native_file_service.h"
#include "support/fault_injection_file_service.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::kFileSystemIgnoresCase;
using testing::TempFolder;

// Where the file system ignores case itself, a name is found as typed.
void ExpectSameFile(const std::string& path, const std::string& expected, const char* typed) {
  if (kFileSystemIgnoresCase) {
    // The path may keep the typed spelling here, "l1.sna" for a file stored as "L1.SNA", so only a
    // comparison without case can hold.
    EXPECT_TRUE(SameIgnoringCase(path, expected)) << typed << ": " << path;
  } else {
    EXPECT_EQ(path, expected) << typed;
  }
}

TEST(FileNameMatching, ReadingTakesTheExactNameFirstThenAVariantInCase) {
  struct Case {
    // Where case is ignored, two names that differ only in case become one file, and
    // ExpectSameFile then accepts either spelling.
    std::vector<const char*> onDisk;
    const char* name;
    const char* found;  // nullptr: not found
  };
  // Sorted order goes by character code: 'L' (76) comes before 'l' (108), so "L1.sna" wins
  // although "l1.SNA" is written first.
  const Case cases[] = {
      {{"l1.sna"}, "l1.sna", "l1.sna"},
      {{"L1.SNA"}, "l1.sna", "L1.SNA"},
      {{"tharnwld.com"}, "THARNWLD.COM", "tharnwld.com"},
      {{"L1.SNA", "l1.sna"}, "l1.sna", "l1.sna"},
      {{"l1.SNA", "L1.sna"}, "l1.sna", "L1.sna"},  // several variants: the first in sorted order
      {{"l1.snax", "l1.sn"}, "l1.sna", nullptr},
      {{"sub/MAP.SNA"}, "sub/map.sna", "sub/MAP.SNA"},
      {{"sub/MAP.SNA"}, "SUB/map.sna", "sub/MAP.SNA"},  // folders are matched as files are
      {{"sub/MAP.SNA"}, "sub\\map.sna", "sub/MAP.SNA"},  // and "\\" parts them as "/" does
      {{"One/Two/x.sna"}, "one\\TWO/X.SNA", "One/Two/x.sna"},
      {{"SUB/a.sna", "sub/a.sna"}, "sub/a.sna", "sub/a.sna"},  // the exact spelling first
      {{"SUB/a.sna", "sub/b.sna"}, "sub/b.sna", "sub/b.sna"},
      {{"sub/a.sna"}, "sub//a.sna", "sub/a.sna"},
      {{"a.sna"}, "./A.SNA", "./a.sna"},
      {{}, "nosuch/map.sna", nullptr},
      {{"a.sna"}, "a.sna/map.sna", nullptr},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (const char* name : c.onDisk) {
      // The parent must exist before the file is written. For a plain name it is the temporary
      // folder itself, which create_directories leaves as it is.
      std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
      folder.Write(name, Bytes(1, 0));
    }
    // Paths come back relative to this folder, so the expected ones hold no temporary path.
    NativeFileService files(folder.Path());
    std::string path;
    const FileStatus status = FindFileToRead(files, c.name, path);
    if (c.found) {
      EXPECT_TRUE(status.ok()) << c.name;
      ExpectSameFile(path, c.found, c.name);
    } else {
      // A folder on the way that is missing or a file is named as such.
      const FileStatus::Kind expected = std::string(c.name).starts_with("nosuch/") ? FileStatus::Kind::NoSuchFolder
                                        : std::string(c.name).starts_with("a.sna/") ? FileStatus::Kind::NotAFolder
                                                                                    : FileStatus::Kind::NotFound;
      // The kind follows from how the typed name begins, so a new row with a bad folder needs one
      // of these two prefixes or it is held to NotFound.
      EXPECT_EQ(status.kind(), expected) << c.name;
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
  // A folder takes its spelling from the disk even when the file is new: "SUB\\new.sna" gives
  // "Sub/new.sna", with the last part as typed.
  const Case cases[] = {
      {{}, "l2.sna", "l2.sna", false},
      {{"L2.SNA"}, "l2.sna", "L2.SNA", true},
      {{"THARNWLX.COM", "tharnwlx.com"}, "tharnwlx.com", "tharnwlx.com", true},
      {{"other.sna"}, "MAP.sna", "MAP.sna", false},
      {{"Sub/other.sna"}, "SUB\\new.sna", "Sub/new.sna", false},
      {{"Sub/OLD.sna"}, "sub\\old.SNA", "Sub/OLD.sna", true},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (const char* name : c.onDisk) {
      std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
      folder.Write(name, Bytes(1, 0));
    }
    NativeFileService files(folder.Path());
    std::string path;
    bool exists = false;
    // A name that is not there is still a success when writing; `exists` tells the two outcomes
    // apart.
    ASSERT_TRUE(FindFileToWrite(files, c.name, path, exists).ok()) << c.name;
    ExpectSameFile(path, c.path, c.name);
    EXPECT_EQ(exists, c.exists) << c.name;
  }
}

// A folder that the user may write in but not list (-wx): a new name is
// created as given, and an existing file is still found by its exact name.
TEST(FileNameMatching, AFolderThatCannotBeListedTakesNamesAsGiven) {
  TempFolder folder;
  folder.Write("there.sna", Bytes(1, 0));
  NativeFileService native(folder.Path());
  testing::FaultInjectionFileService files(native);
  std::string path;
  // Starts as true, so the false expected below must come from the call.
  bool exists = true;
  files.FailCall(testing::FileOp::List, 1, FileStatus::Error(FileStatus::Kind::AccessDenied, "Permission denied"));
  ASSERT_TRUE(FindFileToWrite(files, "new.sna", path, exists).ok());
  EXPECT_EQ(path, "new.sna");
  EXPECT_FALSE(exists);
  // Shows that the listing was really tried and refused, not skipped.
  EXPECT_TRUE(files.FaultHit());
  // Armed again because the save has used up the first fault.
  files.FailCall(testing::FileOp::List, 1, FileStatus::Error(FileStatus::Kind::AccessDenied, "Permission denied"));
  ASSERT_TRUE(FindFileToRead(files, "there.sna", path).ok());
  EXPECT_EQ(path, "there.sna");
}

TEST(FileNameMatching, FolderOfANameIsWhereItsFileLies) {
  // A bare name gives ".", not an empty string, and a file in the root keeps its "/".
  EXPECT_EQ(FolderOf("l1.sna"), ".");
  EXPECT_EQ(FolderOf("a/b/l1.sna"), "a/b");
  EXPECT_EQ(FolderOf("/l1.sna"), "/");
}

}  // namespace
}  // namespace tharn
