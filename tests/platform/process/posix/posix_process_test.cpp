// Starting programs on POSIX systems, with small shell scripts as the programs.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/process/process.h"
#include "support/temp_folder.h"
#include "support/within.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string Script(const TempFolder& folder, const std::string& name, const std::string& body) {
  folder.Write(name, Text("#!/bin/sh\n" + body));
  ::chmod((folder / name).c_str(), 0755);
  return folder / name;
}

using testing::Within;

// This process's children that have ended and not been collected.
int ZombieChildren() {
  int zombies = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 1));
    char state = 0;
    long parent = 0;
    fields >> state >> parent;
    if (parent == ::getpid() && state == 'Z') ++zombies;
  }
  return zombies;
}

// Every test keeps its temporary folders in a folder of its own.
class Processes : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("TMPDIR", temp.Path().c_str(), 1); }
  void TearDown() override { ::unsetenv("TMPDIR"); }
  TempFolder temp, programs;
};

TEST_F(Processes, FindProgramLooksInEachFolderOfPathAndTakesANamedPathAsItIs) {
  TempFolder a, b;
  const std::string there = Script(b, "emu", "exit 0\n");
  b.Write("plain", Text("not runnable"));
  EXPECT_EQ(FindProgram("emu", a.Path() + ":" + b.Path()), there);
  EXPECT_EQ(FindProgram("emu", a.Path()), "");
  EXPECT_EQ(FindProgram("plain", b.Path()), "");
  EXPECT_EQ(FindProgram(there, ""), there);
  EXPECT_EQ(FindProgram(b / "missing", b.Path()), "");
  EXPECT_EQ(FindProgram("", b.Path()), "");
}

TEST_F(Processes, RunAndWaitGivesTheExitStatusOrWhyItCouldNotStart) {
  const std::string seven = Script(programs, "seven", "test \"$1\" = 'a b' && exit 7\nexit 1\n");
  std::string reason;
  EXPECT_EQ(RunAndWait({seven, "a b"}, reason), 7);
  EXPECT_EQ(RunAndWait({programs / "missing"}, reason), -1);
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
  const std::string killed = Script(programs, "killed", "kill -TERM $$\n");
  EXPECT_EQ(RunAndWait({killed}, reason), 128 + 15);
}

// The program runs on after StartWithoutWaiting returns; its folder goes
// when it ends, and the launcher collects its watcher without waiting.
TEST_F(Processes, AStartedProgramRunsOnAndItsFolderGoesWhenItEnds) {
  std::string reason;
  const std::string folder = MakePrivateFolder("tharnwold-play-", reason);
  ASSERT_FALSE(folder.empty()) << reason;
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(folder.rfind(temp.Path() + "/tharnwold-play-", 0), 0u);
  TempFolder scratch;
  scratch.Write("world", Text("bytes"));
  std::filesystem::copy_file(scratch / "world", folder + "/l1.sna");
  const std::string release = programs / "release";
  const std::string program = Script(programs, "emu",
      "cp \"$1\" '" + programs / "copy" + "'\n"
      "while [ ! -e '" + release + "' ]; do sleep 0.02; done\n");
  ProcessLauncher launcher;
  const ProcessStart started = launcher.StartWithoutWaiting({program, folder + "/l1.sna"}, folder);
  ASSERT_TRUE(started.ok) << started.reason;
  EXPECT_EQ(launcher.Running(), 1u);
  ASSERT_TRUE(Within(10, [&] { return programs.Has("copy"); }));
  EXPECT_EQ(programs.Read("copy"), Text("bytes"));
  // Still running: a start of the next session leaves its folder alone.
  RemoveLeftPrivateFolders("tharnwold-play-");
  EXPECT_TRUE(std::filesystem::exists(folder + "/l1.sna"));
  launcher.Reap();
  EXPECT_EQ(launcher.Running(), 1u);
  programs.Write("release", {});
  EXPECT_TRUE(Within(10, [&] { return !std::filesystem::exists(folder); }));
  EXPECT_TRUE(Within(10, [&] {
    launcher.Reap();
    return launcher.Running() == 0;
  }));
}

// The folder is scratch: what the program wrote beside the played file
// (a DOS game saves where DOSBox mounts it), in folders of its own too, goes
// with it. A link in it goes as a link: what it leads to, outside, stays.
TEST_F(Processes, AStartedProgramsFolderGoesWholeAndNothingOutsideIt) {
  std::string reason;
  const std::string folder = MakePrivateFolder("tharnwold-play-", reason);
  ASSERT_FALSE(folder.empty()) << reason;
  TempFolder outside;
  outside.Write("keep.txt", Text("mine"));
  std::filesystem::create_directory(outside / "deep");
  outside.Write("deep/keep.txt", Text("mine too"));
  const std::string program = Script(programs, "emu",
      "cd \"$(dirname \"$1\")\"\n"
      "echo saved > SAVEGAME.DAT\n"
      "mkdir -p SAVES/OLD/OLDER && echo a > SAVES/A.DAT && echo b > SAVES/OLD/OLDER/B.DAT\n"
      "ln -s '" + outside / "keep.txt" + "' to-file\n"
      "ln -s '" + outside / "deep" + "' SAVES/to-folder\n"
      "chmod 500 SAVES/OLD\n");
  ProcessLauncher launcher;
  const ProcessStart started = launcher.StartWithoutWaiting({program, folder + "/l1.sna"}, folder);
  ASSERT_TRUE(started.ok) << started.reason;
  EXPECT_TRUE(Within(10, [&] { return !std::filesystem::exists(std::filesystem::symlink_status(folder)); }))
      << "left: " << folder;
  EXPECT_EQ(outside.Read("keep.txt"), Text("mine"));
  EXPECT_EQ(outside.Read("deep/keep.txt"), Text("mine too"));
}

// Without waiting for a key: once its program has ended, the watcher is
// collected at once, and is no zombie while the editor waits.
TEST_F(Processes, AWatcherIsCollectedAsSoonAsItEndsNotAtTheNextWait) {
  struct sigaction before {};
  ::sigaction(SIGCHLD, nullptr, &before);
  ReapWatchersAsTheyEnd();
  std::string reason;
  const std::string folder = MakePrivateFolder("tharnwold-play-", reason);
  ASSERT_FALSE(folder.empty()) << reason;
  ProcessLauncher launcher;
  const ProcessStart started = launcher.StartWithoutWaiting({Script(programs, "emu", "exit 0\n")}, folder);
  ASSERT_TRUE(started.ok) << started.reason;
  EXPECT_TRUE(Within(10, [&] { return !std::filesystem::exists(folder); }));
  EXPECT_TRUE(Within(10, [] { return ZombieChildren() == 0; })) << "a zombie is left";
  EXPECT_EQ(launcher.Running(), 1u) << "the launcher hears of it at its wait";
  launcher.Reap();
  EXPECT_EQ(launcher.Running(), 0u);
  ::sigaction(SIGCHLD, &before, nullptr);
}

TEST_F(Processes, AProgramThatCannotStartIsReportedAtOnce) {
  std::string reason;
  const std::string folder = MakePrivateFolder("tharnwold-play-", reason);
  ASSERT_FALSE(folder.empty()) << reason;
  ProcessLauncher launcher;
  const ProcessStart started = launcher.StartWithoutWaiting({programs / "missing"}, folder);
  EXPECT_FALSE(started.ok);
  EXPECT_NE(started.reason.find("No such file"), std::string::npos) << started.reason;
  RemovePrivateFolder(folder);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// A folder whose lock nobody holds lost its watcher (a crash); one whose
// lock is held is in use.
TEST_F(Processes, FoldersLeftByACrashGoAndOthersStay) {
  std::string reason;
  const std::string left = MakePrivateFolder("tharnwold-play-", reason);
  const std::string inUse = MakePrivateFolder("tharnwold-play-", reason);
  const std::string fresh = MakePrivateFolder("tharnwold-play-", reason);  // being made: no lock file yet
  const std::string other = temp / "someone-else";
  std::filesystem::create_directory(other);
  for (const std::string& folder : {left, inUse}) {
    const int fd = ::open((folder + "/.watched").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::ofstream(folder + "/l1.sna") << "a played world";
    std::filesystem::create_directories(folder + "/SAVES/OLD");  // what the game wrote goes too
    std::ofstream(folder + "/SAVES/OLD/GAME.DAT") << "a saved game";
  }
  const int held = ::open((inUse + "/.watched").c_str(), O_RDWR);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  RemoveLeftPrivateFolders("tharnwold-play-");
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(inUse + "/.watched"));
  EXPECT_TRUE(std::filesystem::exists(fresh));
  EXPECT_TRUE(std::filesystem::exists(other));
  ::close(held);
  RemoveLeftPrivateFolders("tharnwold-play-");
  EXPECT_FALSE(std::filesystem::exists(inUse));
}

}  // namespace
}  // namespace tharn
