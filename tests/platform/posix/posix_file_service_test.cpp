/*
 * Runs PosixFileService on real files. The tests that touch the disk make a TempFolder and give
 * its path to the service as the working folder, so a relative name means the same file to both.
 * Results come back through out parameters, and the returned FileStatus tells success or the kind
 * of failure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/posix/posix_file_service.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

TEST(PosixFileService, ErrorsFallUnderTheirKindWithTheSystemsWords) {
  struct Case {
    int error;
    FileStatus::Kind kind;
  };
  const Case cases[] = {
      {ENOENT, FileStatus::Kind::NotFound},     {ENOTDIR, FileStatus::Kind::NotFound},
      {EACCES, FileStatus::Kind::AccessDenied}, {EROFS, FileStatus::Kind::AccessDenied},
      {ENOSPC, FileStatus::Kind::DiskFull},     {EDQUOT, FileStatus::Kind::DiskFull},
      {EIO, FileStatus::Kind::Other},
  };
  for (const Case& c : cases) {
    const FileStatus status = FileStatus::FromErrno(c.error);
    EXPECT_EQ(status.kind(), c.kind) << c.error;
    // The words stay those of the exact error, so two errors of one kind, such as ENOSPC and
    // EDQUOT, can still be told apart.
    EXPECT_EQ(status.Words(), std::strerror(c.error));
  }
}

TEST(PosixFileService, ReadsAFileInItsWorkingFolderToTheEnd) {
  TempFolder folder;
  folder.Write("a.bin", Bytes{1, 2, 3, 4, 5});
  PosixFileService files(folder.Path());
  std::unique_ptr<ReadableFile> file;
  ASSERT_TRUE(files.OpenForReading("a.bin", file).ok());
  std::uint8_t buffer[8] = {};
  std::size_t got = 0;
  ASSERT_TRUE(file->Read(buffer, 3, got).ok());
  EXPECT_EQ(got, 3u);
  // Asking for 8 bytes with 2 left succeeds with a short count. They land at the start of the
  // buffer, so buffer[1] is the last byte of the file.
  ASSERT_TRUE(file->Read(buffer, 8, got).ok());
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(buffer[1], 5);
  EXPECT_TRUE(file->Close().ok());
  // An absolute path is taken as it is.
  ASSERT_TRUE(PosixFileService("/nonexistent").OpenForReading(folder / "a.bin", file).ok());
  EXPECT_EQ(files.OpenForReading("b.bin", file).kind(), FileStatus::Kind::NotFound);
}

TEST(PosixFileService, ANewFileTakesTheOldOnesPlaceByRename) {
  TempFolder folder;
  folder.Write("out.bin", Bytes(10, 9));
  PosixFileService files(folder.Path());
  std::string first, second;
  std::unique_ptr<WritableFile> a, b;
  ASSERT_TRUE(files.CreateTempFile(".", first, a).ok());
  ASSERT_TRUE(files.CreateTempFile(".", second, b).ok());
  EXPECT_NE(first, second);
  const Bytes bytes{7, 8, 9};
  ASSERT_TRUE(a->Write(bytes.data(), bytes.size()).ok());
  ASSERT_TRUE(a->Flush().ok());
  // An unusual mode, so that finding it on out.bin below shows that it was set here and went along
  // with the rename.
  ASSERT_TRUE(a->SetPermissions(0604).ok());
  ASSERT_TRUE(a->Close().ok());
  ASSERT_TRUE(b->Close().ok());
  ASSERT_TRUE(files.Rename(first, "out.bin").ok());
  EXPECT_EQ(folder.Read("out.bin"), bytes);
  EXPECT_EQ(folder.Mode("out.bin"), 0604u);
  // With the second file gone, the listing can hold out.bin alone only if the rename left nothing
  // under the first name.
  ASSERT_TRUE(files.Remove(second).ok());
  std::vector<std::string> names;
  ASSERT_TRUE(files.ListFolder(".", names).ok());
  EXPECT_EQ(names, std::vector<std::string>{"out.bin"});
  EXPECT_EQ(files.ListFolder("none", names).kind(), FileStatus::Kind::NotFound);
}

TEST(PosixFileService, TwoNamesOfOneFileHaveOneIdentity) {
  TempFolder folder;
  folder.Write("a", Bytes(1, 0));
  folder.Write("b", Bytes(1, 0));
  // A hard link is a second name for the same file, while a and b are separate files with equal
  // bytes, so neither name nor content can decide identity.
  ASSERT_EQ(::link((folder / "a").c_str(), (folder / "c").c_str()), 0);
  PosixFileService files(folder.Path());
  FileIdentity a, b, c;
  ASSERT_TRUE(files.Identify("a", a).ok());
  ASSERT_TRUE(files.Identify("b", b).ok());
  ASSERT_TRUE(files.Identify("c", c).ok());
  EXPECT_EQ(a, c);
  EXPECT_FALSE(a == b);
  EXPECT_EQ(files.Identify("d", a).kind(), FileStatus::Kind::NotFound);
}

}  // namespace
}  // namespace tharn
