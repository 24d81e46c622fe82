/*
 * Checks how play settings are parsed and loaded, where their file lives, and how a kind of played
 * file becomes the words of a command line. ReadPlaySettings takes plain text; LoadPlaySettings
 * takes a path and also fills a FileStatus with the reason when a file is turned down.
 * PlayConfigPath gets its variables from a function passed in, so these tests leave the process's
 * environment alone. EmulatorFor answers with either the words to run or a sentence about what is
 * missing, and its tests steer it by the files they put into temporary folders, in an order that
 * matters.
 */
#include "emulators/emulator_commands.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/native_file_service.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;
using Words = std::vector<std::string>;


TEST(PlaySettings, AreReadFromTheConfigurationFilesKeyLines) {
  // The last line has no "=", and it must not wipe the play-sna read above it. The "\r" of the
  // first setting and the blanks around the second must not end up in the commands.
  const PlaySettings settings = ReadPlaySettings(
      "# my emulators\n"
      "play-sna = fuse-gtk --machine 48 %f\r\n"
      "\n"
      "scale = 3\n"
      "  play-com=dosbox -conf 'my dosbox.conf' %f   \n"
      "play-sna\n");
  EXPECT_EQ(settings.snapshotCommand, "fuse-gtk --machine 48 %f");
  EXPECT_EQ(settings.executableCommand, "dosbox -conf 'my dosbox.conf' %f");
  EXPECT_EQ(ReadPlaySettings("").snapshotCommand, "");
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// The configuration file is read only when it is a regular file of at most
// 64 KiB: a FIFO would hold the program's start for ever, /dev/zero would
// fill its memory. Anything else gives the defaults and says why.
TEST(PlaySettings, AreReadOnlyFromARegularFileOfAtMost64KiB) {
  TempFolder folder;
  const std::string line = "play-sna = my-emu %f\n";
  // The setting takes 21 bytes, so at 64 KiB the padding is 65536 - 21 = 65515 "#" signs: one long
  // comment line that brings the file exactly to the limit.
  const std::string longest = line + std::string(kLongestPlayConfig - line.size(), '#');
  folder.Write("plain.conf", Bytes(line.begin(), line.end()));
  folder.Write("longest.conf", Bytes(longest.begin(), longest.end()));
  folder.Write("long.conf", Bytes(longest.begin(), longest.end()));
  // Growing the file by one byte leaves its first line a good setting, so only the length can
  // explain the empty command expected below.
  std::filesystem::resize_file(folder / "long.conf", kLongestPlayConfig + 1);
  ASSERT_EQ(::mkfifo((folder / "fifo.conf").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (folder / "zero.conf").c_str()), 0);
  // The target is relative, so it is looked up beside the link, in the same temporary folder.
  ASSERT_EQ(::symlink("plain.conf", (folder / "link.conf").c_str()), 0);
  ASSERT_EQ(::mkdir((folder / "folder.conf").c_str(), 0700), 0);
  const struct {
    const char* name;
    std::string command;            // what play-sna is then
    FileStatus::Kind trouble;       // Ok: none
  } cases[] = {
      {"plain.conf", "my-emu %f", FileStatus::Kind::Ok},
      {"link.conf", "my-emu %f", FileStatus::Kind::Ok},  // a link to a regular file is followed
      {"longest.conf", "my-emu %f", FileStatus::Kind::Ok},
      {"missing.conf", "", FileStatus::Kind::Ok},        // none at all is no trouble
      {"long.conf", "", FileStatus::Kind::Other},
      {"fifo.conf", "", FileStatus::Kind::NotRegularFile},
      {"zero.conf", "", FileStatus::Kind::NotRegularFile},
      {"folder.conf", "", FileStatus::Kind::IsFolder},
  };
  NativeFileService files;
  for (const auto& c : cases) {
    // Each case has a status of its own, so no kind is left over from the case before.
    FileStatus trouble;
    const PlaySettings settings = LoadPlaySettings(files, folder / c.name, trouble);
    EXPECT_EQ(settings.snapshotCommand, c.command) << c.name;
    EXPECT_EQ(trouble.kind(), c.trouble) << c.name;
  }
  // Kind::Other alone does not tell the reason, so the words shown to the user are checked too.
  FileStatus trouble;
  LoadPlaySettings(files, folder / "long.conf", trouble);
  EXPECT_EQ(trouble.Words(), "It is longer than 64 KiB");
}
#endif

TEST(PlaySettings, LiveInTheUsersConfigurationFolder) {
#ifdef _WIN32
  const auto appData = [](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "APPDATA") return std::string("C:\\Users\\u\\AppData\\Roaming");
    return std::nullopt;
  };
  EXPECT_EQ(PlayConfigPath(appData), "C:\\Users\\u\\AppData\\Roaming\\tharnwold-edit\\tharnwold-edit.conf");
#else
  // HOME is answered with `home` and every other name with `config`, so the cases below do not
  // check what the other variable is called.
  auto from = [](std::optional<std::string> config, std::optional<std::string> home) {
    return PlayConfigPath([=](const char* name) { return std::string(name) == "HOME" ? home : config; });
  };
  EXPECT_EQ(from("/c", "/h"), "/c/tharnwold-edit/tharnwold-edit.conf");
  EXPECT_EQ(from(std::nullopt, "/h"), "/h/.config/tharnwold-edit/tharnwold-edit.conf");
  // A relative folder counts as if it were not set, and the one under HOME is used.
  EXPECT_EQ(from("relative", "/h"), "/h/.config/tharnwold-edit/tharnwold-edit.conf");
  EXPECT_EQ(from(std::nullopt, std::nullopt), "");
#endif
}

#ifndef _WIN32
// Stand-ins for the emulators: runnable files of the names looked for.
void PutProgram(const TempFolder& folder, const std::string& name) {
  folder.Write(name, Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
  ::chmod((folder / name).c_str(), 0755);
}

// Each test gets new, empty folders, so it starts with no emulator to find and no ROM.
class Emulators : public ::testing::Test {
 protected:
  // The played file is the same .sna path for both kinds: what is chosen and said must follow from
  // `kind`, not from the file's ending.
  EmulatorCommand For(PlayedKind kind, const std::string& configured = "") {
    return EmulatorFor(kind, configured, "/tmp/p/l1.sna", path.Path(), "/c/tharnwold-edit.conf", roms);
  }
  TempFolder path, romFolder;
  // Built from romFolder, so it must stay declared after it. It only names the two ROMs; neither
  // file exists until a test writes it.
  SpectrumRoms roms{{romFolder / "48.rom"}, romFolder / "opense.rom"};
};

// fuse-sdl before fuse before fuse-gtk; the free ROM only where the original
// is missing and the free one is there.
TEST_F(Emulators, TheDefaultForASnapshotIsTheFirstFuseOnPath) {
  EXPECT_EQ(For(PlayedKind::Snapshot).missing,
            "No emulator for .sna files: install fuse-emulator-sdl, or set play-sna in /c/tharnwold-edit.conf");
  // The programs are added from the least preferred to the most, so each new one has to win over
  // those already there.
  PutProgram(path, "fuse-gtk");
  EXPECT_EQ(For(PlayedKind::Snapshot).words,
            (Words{path / "fuse-gtk", "--machine", "48", "--no-confirm-actions", "/tmp/p/l1.sna"}));
  PutProgram(path, "fuse");
  EXPECT_EQ(For(PlayedKind::Snapshot).words[0], path / "fuse");
  PutProgram(path, "fuse-sdl");
  EXPECT_EQ(For(PlayedKind::Snapshot).words[0], path / "fuse-sdl");
  romFolder.Write("opense.rom", Bytes(16384));
  EXPECT_EQ(For(PlayedKind::Snapshot).words, (Words{path / "fuse-sdl", "--machine", "48", "--no-confirm-actions",
                                                    "--rom-48", romFolder / "opense.rom", "/tmp/p/l1.sna"}));
  romFolder.Write("48.rom", Bytes(16384));
  // With 48.rom there, "--rom-48" and its path go again: seven words become five, although
  // opense.rom still exists.
  EXPECT_EQ(For(PlayedKind::Snapshot).words.size(), 5u);
}

TEST_F(Emulators, TheDefaultForAnExecutableIsDosbox) {
  EXPECT_EQ(For(PlayedKind::Executable).missing,
            "No emulator for .COM files: install dosbox, or set play-com in /c/tharnwold-edit.conf");
  PutProgram(path, "dosbox");
  EXPECT_EQ(For(PlayedKind::Executable).words, (Words{path / "dosbox", "/tmp/p/l1.sna", "-exit"}));
}

// %f is the file as one word, wherever it stands; without it the file comes last.
TEST_F(Emulators, AConfiguredCommandTakesTheFileForEachPercentF) {
  PutProgram(path, "emu");
  // The quotes group "a b" into one word and are dropped, and %f is replaced both inside a word
  // and as a word of its own. Four words come out, with no further copy of the file at the end.
  EXPECT_EQ(For(PlayedKind::Snapshot, "emu --tape=%f 'a b' %f").words,
            (Words{path / "emu", "--tape=/tmp/p/l1.sna", "a b", "/tmp/p/l1.sna"}));
  EXPECT_EQ(For(PlayedKind::Executable, "emu -x").words, (Words{path / "emu", "-x", "/tmp/p/l1.sna"}));
  EXPECT_EQ(For(PlayedKind::Snapshot, path / "emu").words, (Words{path / "emu", "/tmp/p/l1.sna"}));
  EXPECT_EQ(For(PlayedKind::Snapshot, "nothere %f").missing,
            "No emulator for .sna files: nothere was not found; set play-sna in /c/tharnwold-edit.conf");
  // A command that cannot be split into words is reported through `missing` as well, with a
  // sentence of its own instead of the one about a program not found.
  EXPECT_EQ(For(PlayedKind::Executable, "emu 'open").missing,
            "The play-com command cannot be used: a single quote is not closed.");
}
#endif

}  // namespace
}  // namespace tharn
