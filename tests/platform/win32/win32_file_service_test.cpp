// The Win32 file service on the files of a temporary folder (under Wine in
// the Windows test run).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/win32_file_service.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

Bytes ReadAll(FileService& files, const std::string& path) {
  std::unique_ptr<ReadableFile> file;
  if (!files.OpenForReading(path, file).ok()) return {};
  Bytes bytes(100);
  std::size_t got = 0;
  EXPECT_TRUE(file->Read(bytes.data(), bytes.size(), got).ok());
  EXPECT_TRUE(file->Close().ok());
  bytes.resize(got);
  return bytes;
}

// Writes `bytes` into a new file of `folder` and renames it to `to`.
FileStatus Replace(FileService& files, const std::string& folder, const std::string& to, const Bytes& bytes) {
  std::string temp;
  std::unique_ptr<WritableFile> file;
  FileStatus status = files.CreateTempFile(folder, temp, file);
  if (!status.ok()) return status;
  EXPECT_TRUE(file->Write(bytes.data(), bytes.size()).ok());
  EXPECT_TRUE(file->Flush().ok());
  EXPECT_TRUE(file->Close().ok());
  status = files.Rename(temp, to);
  if (!status.ok()) files.Remove(temp);
  return status;
}

std::vector<std::string> Names(FileService& files, const std::string& folder) {
  std::vector<std::string> names;
  EXPECT_TRUE(files.ListFolder(folder, names).ok());
  return names;
}

// Both separators, a drive letter, and names outside ASCII, which travel as
// UTF-8 in the program and as UTF-16 to the system.
TEST(Win32FileService, NamesMayUseEitherSeparatorADriveAndAnyCharacter) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "sub");
  folder.Write("sub/a.sna", Bytes{1, 2, 3});
  Win32FileService files(folder.Path());
  EXPECT_EQ(ReadAll(files, "sub/a.sna"), (Bytes{1, 2, 3}));
  EXPECT_EQ(ReadAll(files, "sub\\A.SNA"), (Bytes{1, 2, 3}));
  ASSERT_EQ(folder.Path()[1], ':');  // the temporary folder is on a drive
  Win32FileService elsewhere("Q:\\nowhere");
  EXPECT_EQ(ReadAll(elsewhere, folder / "sub\\a.sna"), (Bytes{1, 2, 3}));

  const std::string name = "Kn\xC3\xB6ll \xE2\x98\x85.sna";  // "Knöll ★.sna"
  ASSERT_TRUE(Replace(files, "sub", "sub/" + name, Bytes{4, 5}).ok());
  EXPECT_EQ(ReadAll(files, "sub/" + name), (Bytes{4, 5}));
  std::vector<std::string> names = Names(files, "sub");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{name, "a.sna"}));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / "sub" / std::filesystem::u8path(name)));
}

TEST(Win32FileService, ANewFileReplacesTheOldOneAndLeavesNothingElse) {
  TempFolder folder;
  folder.Write("out.sna", Bytes(10, 9));
  Win32FileService files(folder.Path());
  ASSERT_TRUE(Replace(files, ".", "OUT.sna", Bytes{7, 8}).ok());
  EXPECT_EQ(folder.Read("out.sna"), (Bytes{7, 8}));
  EXPECT_EQ(Names(files, "."), std::vector<std::string>{"out.sna"});
}

// A program that dies while it writes leaves no temporary file: the file is
// marked for deletion until its writer closes it, and the system closes the
// handles of a process that ends.
TEST(Win32FileService, ANewFileThatIsNeverClosedGoesAway) {
  TempFolder folder;
  Win32FileService files(folder.Path());
  std::string temp;
  std::unique_ptr<WritableFile> file;
  ASSERT_TRUE(files.CreateTempFile(".", temp, file).ok());
  const Bytes bytes(5000, 1);
  ASSERT_TRUE(file->Write(bytes.data(), bytes.size()).ok());
  EXPECT_EQ(Names(files, ".").size(), 1u);
  file.reset();
  EXPECT_TRUE(Names(files, ".").empty());
}

TEST(Win32FileService, OneFileUnderTwoSpellingsHasOneIdentity) {
  TempFolder folder;
  folder.Write("l1.sna", Bytes(1, 0));
  folder.Write("l2.sna", Bytes(1, 0));
  Win32FileService files(folder.Path());
  FileIdentity a, b, c;
  ASSERT_TRUE(files.Identify("l1.sna", a).ok());
  ASSERT_TRUE(files.Identify("L1.SNA", b).ok());
  ASSERT_TRUE(files.Identify("l2.sna", c).ok());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(files.Identify("l3.sna", c).kind(), FileStatus::Kind::NotFound);
}

// What each refusal says, and that it changes nothing.
TEST(Win32FileService, RefusalsSayWhyAndChangeNothing) {
  TempFolder folder;
  folder.Write("kept.sna", Bytes{1});
  folder.Write("locked.sna", Bytes{2});
  folder.Write("protected.sna", Bytes{3});
  std::filesystem::create_directory(folder / "folder.sna");
  const std::wstring protectedName = std::filesystem::path(folder / "protected.sna").wstring();
  ASSERT_TRUE(::SetFileAttributesW(protectedName.c_str(), FILE_ATTRIBUTE_READONLY));
  // Another program has "locked.sna" open and shares it with nobody.
  const HANDLE other = ::CreateFileW(std::filesystem::path(folder / "locked.sna").wstring().c_str(), GENERIC_READ, 0,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  Win32FileService files(folder.Path());

  std::unique_ptr<ReadableFile> file;
  struct Case {
    const char* what;
    FileStatus status;
    FileStatus::Kind kind;
    const char* words;  // checked when set
  };
  const Case cases[] = {
      {"missing", files.OpenForReading("none.sna", file), FileStatus::Kind::NotFound, nullptr},
      {"missing folder", files.OpenForReading("none/x.sna", file), FileStatus::Kind::NotFound, nullptr},
      {"folder", files.OpenForReading("folder.sna", file), FileStatus::Kind::Other, "That is a folder, not a file"},
      {"device", files.OpenForReading("NUL", file), FileStatus::Kind::Other, "That is not a regular file"},
      {"in use", files.OpenForReading("locked.sna", file), FileStatus::Kind::Other,
       "The file is in use by another program"},
      {"in use, replaced", Replace(files, ".", "locked.sna", Bytes{9}), FileStatus::Kind::Other,
       "The file is in use by another program"},
      {"read-only, replaced", Replace(files, ".", "protected.sna", Bytes{9}), FileStatus::Kind::AccessDenied,
       nullptr},
      {"no folder to write in", Replace(files, "none", "none/x.sna", Bytes{9}), FileStatus::Kind::NotFound,
       nullptr},
  };
  ::CloseHandle(other);
  for (const Case& c : cases) {
    EXPECT_EQ(c.status.kind(), c.kind) << c.what;
    if (c.words != nullptr) {
      EXPECT_EQ(c.status.Words(), c.words) << c.what;
    }
  }
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(folder.Read("locked.sna"), Bytes{2});
  EXPECT_EQ(folder.Read("protected.sna"), Bytes{3});
  std::vector<std::string> names = Names(files, ".");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder.sna", "kept.sna", "locked.sna", "protected.sna"}));
  unsigned mode = 0;
  ASSERT_TRUE(files.Permissions("protected.sna", mode).ok());
  EXPECT_EQ(mode & 0222, 0u);
  ::SetFileAttributesW(protectedName.c_str(), FILE_ATTRIBUTE_NORMAL);  // for the folder's clean-up
}

}  // namespace
}  // namespace tharn
