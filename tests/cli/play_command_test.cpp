// tharnwold play, with a stand-in emulator that keeps what it was handed.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_run.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::CliFolder;
using testing::RunCli;
using testing::TempFolder;

// Hands a world file to an outside command and checks what that command received, with a shell
// script as the emulator. The fixture keeps the script in a folder apart from the world files, and
// the script leaves its arguments and a copy of the file there for the tests to read back. Refused
// commands must instead end with 2 and one line on standard error.
class PlayCommand : public ::testing::Test {
 protected:
  PlayCommand() {
    // printf repeats its format for each argument, so -x and a path are kept as "-x|path|". The
    // second argument is the one copied, so the command line must put the file after exactly one
    // other word.
    const std::string script = "#!/bin/sh\nprintf '%s|' \"$@\" > '" + kept / "words" + "'\ncp \"$2\" '" +
                               kept / "copy" + "'\nexit 5\n";
    kept.Write("emulator", Bytes(script.begin(), script.end()));
    ::chmod((kept / "emulator").c_str(), 0755);
    cli.PutDemoWorld();
  }
  std::string Words() {
    const Bytes words = kept.Read("words");
    return std::string(words.begin(), words.end());
  }
  TempFolder kept;
  CliFolder cli;
};

// The file as it is, found as a load finds it, named from the root; the
// command's status is the emulator's.
TEST_F(PlayCommand, WaitsForTheEmulatorAndEndsWithItsStatus) {
  const auto result = RunCli(cli.files, {"play", "L1.SNA", "--with", kept / "emulator" + " -x %f"});
  EXPECT_EQ(result.code, 5) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Words(), "-x|" + cli.folder / "l1.sna" + "|");
  // Equal bytes show that the path led to the whole file while the script was running.
  EXPECT_EQ(kept.Read("copy"), cli.folder.Read("l1.sna"));
}

TEST_F(PlayCommand, RefusesWhatItCannotPlayInOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"play", "l9.sna", "--with", "true"}, "tharnwold: l9.sna: The file was not found"},
      {{"play", "notes.txt", "--with", "true"}, "tharnwold: notes.txt: It is not a world file"},
      {{"play", "tharnwld.com", "--with", "/no/such/emulator"},
       "tharnwold: tharnwld.com: No emulator for .COM files: /no/such/emulator was not found"},
      {{"play", "l1.sna", "--with", "'open"}, "tharnwold: l1.sna: The play-sna command cannot be used"},
      {{"play"}, "tharnwold: play:"},
      {{"play", "folder.sna", "--with", "true"}, "tharnwold: folder.sna: That is a folder, not a file.\n"},
      {{"play", "fifo.sna", "--with", "true"}, "tharnwold: fifo.sna: That is not a regular file.\n"},
      {{"play", "zero.sna", "--with", "true"}, "tharnwold: zero.sna: That is not a regular file.\n"},
  };
  // Named as a world file, but none: the command ends at once with the
  // reason, never starting the emulator or waiting for a writer.
  std::filesystem::create_directory(cli.folder / "folder.sna");
  ASSERT_EQ(::mkfifo((cli.folder / "fifo.sna").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (cli.folder / "zero.sna").c_str()), 0);
  for (const Case& c : cases) {
    const auto result = RunCli(cli.files, c.args);
    EXPECT_EQ(result.code, 2) << c.err;
    EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
    EXPECT_EQ(result.ErrLines(), 1u) << result.err;
  }
  EXPECT_FALSE(kept.Has("words"));
}

// The emulator's standard error is its own: shown when it failed, and kept
// from the terminal when it played (Fuse's sound system talks at every start).
TEST_F(PlayCommand, ShowsTheEmulatorsErrorsOnlyWhenItFails) {
  struct Case {
    int code;
    std::string err;
  };
  const Case cases[] = {{0, ""}, {3, "ALSA lib: cannot find card 0\nlast words\n"}};
  for (const Case& c : cases) {
    const std::string script = "#!/bin/sh\necho 'ALSA lib: cannot find card 0' >&2\nprintf 'last words' >&2\nexit " +
                               std::to_string(c.code) + "\n";
    kept.Write("noisy", Bytes(script.begin(), script.end()));
    ::chmod((kept / "noisy").c_str(), 0755);
    const auto result = RunCli(cli.files, {"play", "l1.sna", "--with", kept / "noisy"});
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.err, c.err);
  }
}

}  // namespace
}  // namespace tharn
