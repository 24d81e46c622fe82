// F5 on the headless host, with a stand-in emulator: a script that keeps
// what it was handed (its words and a copy of the file) and runs until the
// test releases it.
#include "shell/play.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "machine/keys/key_script.h"
#include "platform/process/process.h"
#include "support/world_session.h"
#include "support/within.h"

namespace tharn {
namespace {

const std::string kConfigPath = "/home/u/.config/tharnwold-edit/tharnwold-edit.conf";

using testing::Bytes;
using testing::TempFolder;
using testing::WorldSession;

using testing::Within;

std::vector<std::string> Lines(const Bytes& bytes) {
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Keys in key-script notation ("{F5}"), pushed after those scripted so far.
void Keys(WorldSession& session, const std::string& script) {
  std::vector<HostEvent> events;
  std::string error;
  ASSERT_TRUE(KeyScriptEvents(script, events, error)) << error;
  for (const HostEvent& event : events) session.run.host.Push(event);
}

class Play : public ::testing::Test {
 protected:
  Play() {
    const std::string script =
        "#!/bin/sh\n"
        "out='" + kept.Path() + "'\n"
        "for word in \"$@\"; do file=$word; done\n"
        "cp \"$file\" \"$out/copy\"\n"
        "stat -c %a \"$(dirname \"$file\")\" > \"$out/mode\"\n"
        "for word in \"$@\"; do printf '%s\\n' \"$word\"; done > \"$out/words\"\n"
        "touch \"$out/started\"\n"
        "i=0; while [ ! -e \"$out/release\" ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done\n";
    programs.Write("emulator", Bytes(script.begin(), script.end()));
    ::chmod((programs / "emulator").c_str(), 0755);
    session.PutDemoWorld();
    UsePlayer({programs / "emulator" + " --snapshot %f", programs / "emulator" + " --com"});
  }
  // The program anew, its F5 served by a player of `settings`.
  void UsePlayer(PlaySettings settings) {
    auto next = std::make_unique<Player>(session.run.err, std::move(settings), kConfigPath, "");
    session.run.Remake({.handOver = next.get()});
    player = std::move(next);
  }
  ~Play() override { kept.Write("release", {}); }

  // Waits for the stand-in to have started and kept what it was handed.
  bool Started() { return Within(10, [&] { return kept.Has("started"); }); }
  std::vector<std::string> Words() { return Lines(kept.Read("words")); }
  // The played file's folder goes once the emulator has ended.
  bool FolderGoesWhenReleased() {
    const std::string file = Words().back();
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (!std::filesystem::exists(folder)) return false;  // it went too early
    kept.Write("release", {});
    return Within(10, [&] { return !std::filesystem::exists(folder); });
  }

  TempFolder programs, kept;
  WorldSession session;
  std::unique_ptr<Player> player;
};

// The file is what S would write: the edits in it, the template's rest; the
// editor goes on with the keys after F5 while the emulator runs.
TEST_F(Play, F5InTheEditorPlaysTheWorldAsSWouldSaveIt) {
  Keys(session, "l{Enter}e{Right}c{F5}{Right}d{Esc}s{Enter}q");
  ASSERT_TRUE(session.RunToQuit());
  ASSERT_TRUE(Started());
  const std::vector<std::string> words = Words();
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0], "--snapshot");
  EXPECT_EQ(std::filesystem::path(words[1]).filename(), "l1.sna");
  EXPECT_EQ(words[1].rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << words[1];
  EXPECT_EQ(Lines(kept.Read("mode")), std::vector<std::string>{"700"});
  // The save came after the second edit: put the cell back as it was played.
  WorldSession saved;
  saved.PutDemoWorld();
  Keys(saved, "l{Enter}e{Right}c{Esc}s{Enter}q");
  ASSERT_TRUE(saved.RunToQuit());
  EXPECT_EQ(kept.Read("copy"), saved.folder.Read("l2.sna"));
  EXPECT_NE(kept.Read("copy"), session.folder.Read("l2.sna"));  // the edit after F5 took effect
  EXPECT_NE(session.World().MapGrid[CellIndex(24, 37)], saved.World().MapGrid[CellIndex(24, 37)]);  // "d", after F5
  EXPECT_EQ(session.run.err.str(), "");
  EXPECT_TRUE(FolderGoesWhenReleased());
  // Nothing of the play in the working folder.
  EXPECT_EQ(session.folder.Contents().size(), 3u);
}

// At the menu too; a .COM world plays as a .COM made from tharnwld.com, and
// a stronghold in hand is played at the cell it came from, as C saves it.
TEST_F(Play, F5AtTheMenuPlaysAnExecutablesWorldWithTheCarryAtItsOrigin) {
  // The nearest stronghold right of and below the start cell, which is protected.
  const DemoBlocks demo = MakeDemoBlocks();
  std::string moves;
  for (int y = 37; y <= kMapRows && moves.empty(); ++y)
    for (int x = 23; x <= kMapColumns && moves.empty(); ++x) {
      const int terrain = demo.blockOne[kMapRegionOffset + CellIndex(x, y) - 1] % 16;
      if (terrain != 1 && terrain != 7) continue;
      for (int i = 22; i < x; ++i) moves += "{Right}";
      for (int i = 37; i < y; ++i) moves += "{Down}";
    }
  ASSERT_FALSE(moves.empty());
  Keys(session, "m{Enter}e" + moves + "g{Left}{Esc}{F5}c q");
  ASSERT_TRUE(session.RunToQuit());
  ASSERT_TRUE(Started());
  const std::vector<std::string> words = Words();
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0], "--com");
  EXPECT_EQ(std::filesystem::path(words[1]).filename(), "tharnwld.com");
  EXPECT_EQ(kept.Read("copy"), session.folder.Read("tharnwlx.com"));
  EXPECT_EQ(kept.Read("copy"), session.folder.Read("tharnwld.com"));
  EXPECT_TRUE(session.Editor().Carrying);
  EXPECT_TRUE(FolderGoesWhenReleased());
}

// The line goes to standard error and into the title; the key after F5 is
// the next command ("e" opens the editor), and no file is made.
TEST_F(Play, WithoutAnEmulatorOneLineSaysWhatToInstallAndTakesNoKey) {
  UsePlayer({});
  std::string titleAfterF5;
  Keys(session, "l{Enter}{F5}e{Esc}q");
  session.When(4, [&](const Page&) { titleAfterF5 = session.run.host.Title(); });
  ASSERT_TRUE(session.RunToQuit());
  const std::string line =
      "No emulator for .sna files: install fuse-emulator-sdl, or set play-sna in "
      "/home/u/.config/tharnwold-edit/tharnwold-edit.conf";
  EXPECT_EQ(session.run.err.str(), "tharnwold-edit: " + line + "\n");
  EXPECT_EQ(titleAfterF5, "MAP EDITOR FOR THARNWOLD - l1.sna - " + line);
  EXPECT_EQ(session.Editor().CursorX, 22);  // the editor was opened by the "e"
  EXPECT_FALSE(kept.Has("started"));
  EXPECT_EQ(session.folder.Contents().size(), 2u);
}

TEST_F(Play, AMissingTemplateIsNamedAndNothingStarts) {
  session.folder.Write("mine.sna", session.folder.Read("l1.sna"));
  std::filesystem::remove(session.folder / "l1.sna");
  Keys(session, "lmine{Enter}e{F5}{Esc}q");
  ASSERT_TRUE(session.RunToQuit());
  const std::string err = session.run.err.str();
  EXPECT_NE(err.find("Cannot play: the template \"l1.sna\" cannot be read: The file was not found in "), std::string::npos)
      << err;
  EXPECT_FALSE(kept.Has("started"));
}

// A played file's folder whose watcher is gone (its lock held by nobody).
TEST_F(Play, F5ClearsAwayThePlayedFilesACrashLeft) {
  std::string reason;
  const std::string left = MakePrivateFolder(kPlayFolderPrefix, reason);
  ASSERT_FALSE(left.empty()) << reason;
  std::ofstream(left + "/.watched").put('\n');
  std::ofstream(left + "/l1.sna") << "a played world";
  Keys(session, "l{Enter}e{F5}{Esc}q");
  ASSERT_TRUE(session.RunToQuit());
  ASSERT_TRUE(Started());
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(FolderGoesWhenReleased());
}

TEST_F(Play, F5WithNoWorldSaysSo) {
  Keys(session, "{F5}l{Enter}q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(session.run.err.str(), "tharnwold-edit: F5 plays the world in memory: load one first.\n");
  EXPECT_TRUE(session.World().DataLoaded);
  EXPECT_FALSE(kept.Has("started"));
}

}  // namespace
}  // namespace tharn
