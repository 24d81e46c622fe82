// The Win32 file service on the files of a temporary folder (under Wine in
// the Windows test run).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/temp_file_names.h"
#include "platform/files/win32/win32_file_service.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

Bytes ReadAll(FileService& files, const std::string& path) {
  std::unique_ptr<ReadableFile> file;
  if (!files.OpenForReading(path, file).ok()) return {};
  Bytes bytes(static_cast<std::size_t>(file->Size()));
  std::size_t got = 0;
  EXPECT_TRUE(file->Read(bytes.data(), bytes.size(), got).ok());
  EXPECT_EQ(got, bytes.size());
  EXPECT_TRUE(file->Close().ok());
  return bytes;
}

// Replaces the file `path` by one holding `bytes`.
FileStatus Replace(FileService& files, const std::string& path, const Bytes& bytes) {
  std::unique_ptr<ReplacementFile> file;
  FileStatus status = files.CreateReplacement(path, file);
  if (!status.ok()) return status;
  status = file->Write(bytes.data(), bytes.size());
  bool replaced = false;
  if (status.ok()) status = file->Commit(replaced);
  EXPECT_EQ(replaced, status.ok()) << path;
  return status;
}

std::vector<std::string> Names(FileService& files, const std::string& folder) {
  std::vector<std::string> names;
  EXPECT_TRUE(files.ListFolder(folder, names).ok());
  std::sort(names.begin(), names.end());
  return names;
}

std::wstring Wide(const std::string& path) { return std::filesystem::u8path(path).wstring(); }

// Both separators, drives, and names outside ASCII, which travel as UTF-8 in
// the program and as UTF-16 to the system.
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
  EXPECT_EQ(std::filesystem::path(files.CurrentFolder()), std::filesystem::path(folder.Path()).make_preferred());

  const std::string name = "Kn\xC3\xB6ll \xE2\x98\x85.sna";  // "Knöll ★.sna"
  ASSERT_TRUE(Replace(files, "sub/" + name, Bytes{4, 5}).ok());
  EXPECT_EQ(ReadAll(files, "sub\\" + name), (Bytes{4, 5}));
  EXPECT_EQ(Names(files, "sub"), (std::vector<std::string>{name, "a.sna"}));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / "sub" / std::filesystem::u8path(name)));
  // A drive-relative name ("C:name") replaces the file in that drive's current folder.
  ::SetCurrentDirectoryW(Wide(folder / "sub").c_str());
  const std::string drive = folder.Path().substr(0, 2);
  ASSERT_TRUE(Replace(elsewhere, drive + "a.sna", Bytes{6}).ok());
  EXPECT_EQ(folder.Read("sub/a.sna"), Bytes{6});
  EXPECT_EQ(Names(files, "sub"), (std::vector<std::string>{name, "a.sna"}));
  ::SetCurrentDirectoryW(L"C:\\");  // for the folder's clean-up
}

// Until the commit the old file is untouched; a replacement dropped before
// it leaves nothing, even though its temp file was there while it was
// written: the file is marked for deletion until the commit, so that the
// system removes it also when the program dies.
TEST(Win32FileService, AReplacementTakesTheOldFilesPlaceOnlyWhenCommitted) {
  TempFolder folder;
  folder.Write("out.sna", Bytes(10, 9));
  Win32FileService files(folder.Path());
  {
    std::unique_ptr<ReplacementFile> dropped;
    ASSERT_TRUE(files.CreateReplacement("out.sna", dropped).ok());
    const Bytes bytes(5000, 1);
    ASSERT_TRUE(dropped->Write(bytes.data(), bytes.size()).ok());
    EXPECT_EQ(Names(files, ".").size(), 2u);
    EXPECT_EQ(folder.Read("out.sna"), Bytes(10, 9));
  }
  EXPECT_EQ(Names(files, "."), std::vector<std::string>{"out.sna"});
  ASSERT_TRUE(Replace(files, "OUT.sna", Bytes{7, 8}).ok());
  EXPECT_EQ(folder.Read("out.sna"), (Bytes{7, 8}));
  ASSERT_TRUE(Replace(files, "new.sna", Bytes{3}).ok());
  EXPECT_EQ(Names(files, "."), (std::vector<std::string>{"new.sna", "out.sna"}));
}

// A symbolic link is followed: the file it leads to is replaced, in its own
// folder, and the link stays.
TEST(Win32FileService, AReplacedLinkLeadsToTheNewContents) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  folder.Write("real/world.sna", Bytes{1});
  const std::wstring link = Wide(folder / "link.sna");
  ::CreateSymbolicLinkW(link.c_str(), Wide(folder / "real\\world.sna").c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD attributes = ::GetFileAttributesW(link.c_str());
  // Wine (8) makes links that its own calls cannot read back.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    GTEST_SKIP() << "no symbolic links here";
  Win32FileService files(folder.Path());
  ASSERT_TRUE(Replace(files, "link.sna", Bytes{2}).ok());
  EXPECT_EQ(folder.Read("real/world.sna"), Bytes{2});
  EXPECT_NE(::GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(Names(files, "real"), std::vector<std::string>{"world.sna"});
}

// What killed saves left is removed once unwritten for a minute, whatever
// process id it carries; every other name stays.
TEST(Win32FileService, AReplacementRemovesTheTempFilesNobodyHasWrittenForAMinute) {
  TempFolder folder;
  const long gone = 999999996;  // no process has that id: Windows ids are multiples of four below it
  const std::vector<std::string> stale = {TempFileName(gone, 0), TempFileName(::GetCurrentProcessId(), 3)};
  const std::vector<std::string> kept = {TempFileName(gone, 0) + ".bak", "tharnwold-1-0.tmp", "l2.sna",
                                         TempFileName(gone, 5)};  // the last one written just now
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const auto& name : stale) folder.Write(name, Bytes{1});
  for (const auto& name : kept) folder.Write(name, Bytes{1});
  for (const auto& name : stale) std::filesystem::last_write_time(folder / name, old);
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) std::filesystem::last_write_time(folder / kept[i], old);
  Win32FileService files(folder.Path());
  ASSERT_TRUE(Replace(files, "l2.sna", Bytes{2}).ok());
  std::vector<std::string> left = kept;
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(files, "."), left);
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
  const std::wstring protectedName = Wide(folder / "protected.sna");
  ASSERT_TRUE(::SetFileAttributesW(protectedName.c_str(), FILE_ATTRIBUTE_READONLY));
  // Another program has "locked.sna" open and shares it with nobody.
  const HANDLE other = ::CreateFileW(Wide(folder / "locked.sna").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  Win32FileService files(folder.Path());

  std::unique_ptr<ReadableFile> file;
  const char* inUse = "The file is in use by another program";
  struct Case {
    const char* what;
    FileStatus status;
    FileStatus::Kind kind;
    const char* words;  // checked when set
  };
  const Case cases[] = {
      {"missing", files.OpenForReading("none.sna", file), FileStatus::Kind::NotFound, nullptr},
      {"missing folder", files.OpenForReading("none/x.sna", file), FileStatus::Kind::NotFound, nullptr},
      {"folder", files.OpenForReading("folder.sna", file), FileStatus::Kind::IsFolder, nullptr},
      {"device", files.OpenForReading("NUL", file), FileStatus::Kind::NotRegularFile, nullptr},
      {"in use", files.OpenForReading("locked.sna", file), FileStatus::Kind::Other, inUse},
      {"in use, replaced", Replace(files, "locked.sna", Bytes{9}), FileStatus::Kind::Other, inUse},
      {"read-only, replaced", Replace(files, "protected.sna", Bytes{9}), FileStatus::Kind::AccessDenied, nullptr},
      {"folder, replaced", Replace(files, "folder.sna", Bytes{9}), FileStatus::Kind::IsFolder, nullptr},
      {"no folder to write in", Replace(files, "none/x.sna", Bytes{9}), FileStatus::Kind::NotFound, nullptr},
  };
  ::CloseHandle(other);
  for (const Case& c : cases) {
    EXPECT_EQ(c.status.kind(), c.kind) << c.what << ": " << c.status.Words();
    if (c.words != nullptr) {
      EXPECT_EQ(c.status.Words(), c.words) << c.what;
    }
  }
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(folder.Read("locked.sna"), Bytes{2});
  EXPECT_EQ(folder.Read("protected.sna"), Bytes{3});
  EXPECT_EQ(Names(files, "."), (std::vector<std::string>{"folder.sna", "kept.sna", "locked.sna", "protected.sna"}));
  ::SetFileAttributesW(protectedName.c_str(), FILE_ATTRIBUTE_NORMAL);  // for the folder's clean-up
}

}  // namespace
}  // namespace tharn
