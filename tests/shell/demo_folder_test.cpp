// --demo: the user's copy of the installed demo world, made once and never
// overwritten, wherever the program was installed.
#include "shell/demo_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/native_file_service.h"
#include "support/temp_folder.h"
#include "world/formats/demo_world.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

// The installed world in `place` under the temporary folder, with bin/ beside it.
void Install(const TempFolder& root, const std::string& place) {
  std::filesystem::create_directories(root / "prefix/bin");
  std::filesystem::create_directories(root / place);
  root.Write(place + "/l1.sna", MakeDemoSnapshot());
  root.Write(place + "/tharnwld.com", MakeDemoGameExecutable());
}

TEST(DemoFolder, EveryInstalledLayoutIsFound) {
  struct Case {
    const char* installed;   // under the temporary folder
    const char* executable;  // the executable's folder there
  };
  const Case cases[] = {
      {"prefix/share/tharnwold-edit/demo", "prefix/bin"},  // make install, the .deb
      {"build/share/tharnwold-edit/demo", "build"},        // the build tree
      {"zip/demo", "zip"},                                 // the Windows zip
  };
  for (const Case& c : cases) {
    TempFolder root;
    Install(root, c.installed);
    NativeFileService files;
    const DemoFolder demo = PrepareDemoFolder(files, root / c.executable, root / "data");
    EXPECT_EQ(demo.error, "") << c.installed;
    EXPECT_EQ(demo.folder, root / "data/tharnwold-edit/demo") << c.installed;
    EXPECT_EQ(demo.file, "l1.sna") << c.installed;
    EXPECT_EQ(demo.fileKind, &kSnapshotFile) << c.installed;
    EXPECT_EQ(root.Read("data/tharnwold-edit/demo/l1.sna"), MakeDemoSnapshot()) << c.installed;
    EXPECT_EQ(root.Read("data/tharnwold-edit/demo/tharnwld.com"), MakeDemoGameExecutable()) << c.installed;
  }
}

// The user's files stay as the user left them; a file the user removed comes back.
TEST(DemoFolder, TheUsersCopyIsNeverOverwritten) {
  TempFolder root;
  Install(root, "prefix/share/tharnwold-edit/demo");
  NativeFileService files;
  ASSERT_EQ(PrepareDemoFolder(files, root / "prefix/bin", root / "data").error, "");
  root.Write("data/tharnwold-edit/demo/l1.sna", Bytes(5, 7));
  root.Write("data/tharnwold-edit/demo/l2.sna", Bytes(6, 8));
  std::filesystem::remove(root / "data/tharnwold-edit/demo/tharnwld.com");
  const DemoFolder again = PrepareDemoFolder(files, root / "prefix/bin", root / "data");
  EXPECT_EQ(again.error, "");
  EXPECT_EQ(root.Read("data/tharnwold-edit/demo/l1.sna"), Bytes(5, 7));
  EXPECT_EQ(root.Read("data/tharnwold-edit/demo/l2.sna"), Bytes(6, 8));
  EXPECT_EQ(root.Read("data/tharnwold-edit/demo/tharnwld.com"), MakeDemoGameExecutable());
}

TEST(DemoFolder, WhatIsMissingIsOneLine) {
  TempFolder root;
  NativeFileService files;
  DemoFolder demo = PrepareDemoFolder(files, root.Path(), root / "data");
  EXPECT_EQ(demo.error, "tharnwold-edit: --demo: the demo world is not installed beside the program (in " +
                            root.Path() + ")");
  EXPECT_FALSE(root.Has("data"));

  Install(root, "demo");
  demo = PrepareDemoFolder(files, root.Path(), "");
  EXPECT_EQ(demo.error, "tharnwold-edit: --demo: there is no folder for the user's data (set XDG_DATA_HOME or HOME)");

  root.Write("data", Bytes(1, 0));  // a file where the data folder should be
  demo = PrepareDemoFolder(files, root.Path(), root / "data");
  EXPECT_EQ(demo.error.rfind("tharnwold-edit: " + root.Path() + "/data/tharnwold-edit/demo: ", 0), 0u) << demo.error;
  EXPECT_EQ(demo.folder, "");
}

}  // namespace
}  // namespace tharn
