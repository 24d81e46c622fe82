// tharnwold recover: the editor's recovery copies on the command line, and
// a copy saved as the editor's S or C would save its world.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli_run.h"
#include "cli/safe_text.h"
#include "session/recovery_copy.h"
#include "platform/user_folders.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

// Runs the recover command in process and compares its exit code and both output streams with the
// expected ones. The fixture plays keys into a headless editor that quits without saving, which
// leaves a recovery copy in a state folder; the command is then given the same state folder and
// must find, restore or discard that copy. The editor session therefore has to come before the
// command in each test that needs a copy. The editor's clock is fixed at this one time, so the
// printed time can be compared exactly.
constexpr std::int64_t kSomeTime = 1'800'000'000;

struct Recover : ::testing::Test {
  void SetUp() override {
    // Only here gets these two files; a test that edits in another folder has to put a world there
    // itself.
    here.Write("l1.sna", MakeDemoSnapshot());
    here.Write("tharnwld.com", MakeDemoGameExecutable());
  }
  // The editor in `folder` on `keys`, keeping its copies in the state folder.
  void Edit(const TempFolder& folder, const std::string& keys) {
    NativeFileService files(folder.Path());
    testing::HeadlessProgram run(files);
    // The state folder and clock are set before any key is typed, so the copy lands where Run
    // looks for it and carries the fixed time.
    run.Remake({.stateFolder = stateFolder, .clock = [] { return kSomeTime; }});
    run.host.Type(keys);
    // A fatal assertion in a helper leaves only the helper: after a failed session the calling
    // test still goes on.
    ASSERT_EQ(run.Run(), 0);
  }
  testing::CliResult Run(const std::vector<std::string>& args, const std::string& state) {
    // The service is rooted at here, so a command that names no folder is about here, and a
    // relative --to name is written there.
    NativeFileService files(here.Path());
    std::ostringstream out, err;
    const int code = RunCommandLine(args, files, out, err, state);
    return {code, out.str(), err.str()};
  }
  testing::CliResult Run(const std::vector<std::string>& args) { return Run(args, stateFolder); }

  TempFolder here, state;
  // Built from state, so it must stay declared after it: members are initialized in order of
  // declaration. Being outside here, the copies never mix with the world files.
  const std::string stateFolder = state.Path() + "/tharnwold-edit";
  // In the demo world (23, 37) holds Downs with an object: "d" makes it Mountains.
  const std::string edit = "l\remd\x1b";
};

TEST_F(Recover, ShowsListsAndSavesTheCopyAsTheEditorWould) {
  TempFolder direct;
  direct.Write("l1.sna", MakeDemoSnapshot());
  direct.Write("tharnwld.com", MakeDemoGameExecutable());
  // This session gives the expected bytes: its l2.sna and tharnwlx.com are compared below with
  // what --to writes. It shares the state folder with the next one, yet the listing must show here
  // alone, so a session that saved may leave no copy.
  Edit(direct, edit + "s\rc q");
  Edit(here, edit + "q");

  const std::string line = here.Path() + ": l1.sna, " + LocalTimeText(kSomeTime) + "\n";
  // No argument, --list and two spellings of the folder must print the same line; "/./" at the end
  // checks that a path is matched as a folder, not as text.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"recover"}, {"recover", "--list"},
                                               {"recover", here.Path()}, {"recover", here.Path() + "/./"}}) {
    const testing::CliResult shown = Run(args);
    EXPECT_EQ(shown.code, 0) << args.back();
    EXPECT_EQ(shown.out, line) << args.back();
  }
  EXPECT_EQ(Run({"recover", "--to", "saved.sna"}).code, 0);
  EXPECT_EQ(here.Read("saved.sna"), direct.Read("l2.sna"));
  EXPECT_EQ(Run({"recover", "--to", "saved.com"}).code, 0);
  EXPECT_EQ(here.Read("saved.com"), direct.Read("tharnwlx.com"));
  EXPECT_EQ(Run({"recover"}).code, 0) << "the copy stays";
}

TEST_F(Recover, RefusalsAreOneLineAndTrouble) {
  const struct {
    std::vector<std::string> args;
    std::string state;
    std::string err;
  } cases[] = {
      {{"recover"}, "", "tharnwold: recover: There is no state folder: neither XDG_STATE_HOME nor HOME is set.\n"},
      {{"recover", "a", "b"}, stateFolder, "tharnwold: recover: one argument too many, b (see tharnwold recover --help)\n"},
  };
  for (const auto& c : cases) {
    const testing::CliResult result = Run(c.args, c.state);
    EXPECT_EQ(result.code, kExitTrouble) << c.err;
    EXPECT_EQ(result.err, c.err);
  }
  EXPECT_EQ(Run({"recover", "--list"}).out, "The editor keeps no recovery copies.\n");
  Edit(here, edit + "q");
  // A copy exists by now, so the trouble comes from the name out.txt; with nothing kept the code
  // would be kExitNone instead.
  const testing::CliResult unknown = Run({"recover", "--to", "out.txt"});
  EXPECT_EQ(unknown.code, kExitTrouble);
  EXPECT_EQ(unknown.ErrLines(), 1u);
}

// Nothing kept is no trouble: a listing of nothing is done (0), and a
// restore or a removal of nothing finds nothing (1), as grep finds no line.
TEST_F(Recover, NothingKeptIsDoneForAListingAndNoneForTheRest) {
  // The same sentence goes to standard output for a listing and, after "tharnwold: ", to standard
  // error for the rest.
  const std::string none = here.Path() + ": The editor keeps no edits that were not saved here.\n";
  const struct {
    std::vector<std::string> args;
    int code;
    std::string out, err;
  } cases[] = {
      {{"recover", "--list"}, kExitDone, "The editor keeps no recovery copies.\n", ""},
      {{"recover", here.Path(), "--list"}, kExitDone, none, ""},
      {{"recover"}, kExitNone, "", "tharnwold: " + none},
      {{"recover", here.Path()}, kExitNone, "", "tharnwold: " + none},
      {{"recover", "--to", "x.sna"}, kExitNone, "", "tharnwold: " + none},
      {{"recover", "--discard"}, kExitNone, "", "tharnwold: " + none},
  };
  for (const auto& c : cases) {
    const testing::CliResult result = Run(c.args);
    EXPECT_EQ(result.code, c.code) << c.args.back();
    EXPECT_EQ(result.out, c.out) << c.args.back();
    EXPECT_EQ(result.err, c.err) << c.args.back();
  }
  EXPECT_FALSE(here.Has("x.sna"));
}

// Names reach the terminal escaped; a damaged copy is named as damaged,
// never as "no edits"; a FOLDER that is none says so; --discard removes.
TEST_F(Recover, NamesAreEscapedDamageIsNamedAndDiscardRemoves) {
#if defined(_WIN32)
  GTEST_SKIP() << "a folder name with a newline is POSIX only";
#else
  const std::string odd = here / "new\nline\x1b[31m";
  std::filesystem::create_directory(odd);
  std::filesystem::copy_file(here / "l1.sna", odd + "/l1.sna");
  {
    // Edit takes a TempFolder, so the session is spelled out here for a folder inside one; the
    // block ends the editor before recover reads its copy.
    NativeFileService files(odd);
    testing::HeadlessProgram run(files);
    run.Remake({.stateFolder = stateFolder, .clock = [] { return kSomeTime; }});
    run.host.Type(edit + "q");
    ASSERT_EQ(run.Run(), 0);
  }
  const std::string shown = PlainText(odd) + ": l1.sna, " + LocalTimeText(kSomeTime) + "\n";
  EXPECT_EQ(Run({"recover", odd}).out, shown);
  EXPECT_EQ(Run({"recover", "--list"}).out, shown);
  EXPECT_EQ(shown.find('\n'), shown.size() - 1) << "one line";

  Edit(here, edit + "q");
  // The copy's file name is derived from the folder's path. Were it wrong, resize_file would
  // throw, as the file must exist.
  const std::string copy = stateFolder + "/" + RecoveryCopyName(here.Path(), 1);
  std::filesystem::resize_file(copy, 100);
  const testing::CliResult damaged = Run({"recover"});
  EXPECT_EQ(damaged.code, kExitTrouble);
  // Two lines are expected: the first names the damaged file, the second the folder and the way
  // out.
  EXPECT_EQ(damaged.err, "tharnwold: " + copy + ": a damaged recovery copy\ntharnwold: " + here.Path() +
                             ": The recovery copy of this folder is damaged: it cannot be restored (tharnwold recover "
                             "--discard removes it).\n");
  // Searched for rather than compared whole, because the copy of the odd folder is listed too.
  EXPECT_NE(Run({"recover", "--list"}).out.find(copy + ": a damaged recovery copy\n"), std::string::npos);
  EXPECT_EQ(Run({"recover", "--to", "x.sna"}).code, kExitTrouble);
  EXPECT_FALSE(here.Has("x.sna")) << "never restored";

  EXPECT_EQ(Run({"recover", "--discard"}).code, kExitDone);
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(Run({"recover"}).err,
            "tharnwold: " + here.Path() + ": The editor keeps no edits that were not saved here.\n");
  // Discarding the copy of here left this one alone; it goes when its own folder is named, and
  // only then is the list empty.
  EXPECT_EQ(Run({"recover", "--discard", odd}).code, kExitDone);
  EXPECT_EQ(Run({"recover", "--list"}).out, "The editor keeps no recovery copies.\n");
#endif
}

TEST_F(Recover, AFolderThatIsNoneAndARelativeHomeAreNamed) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"recover", "missing"}, "tharnwold: missing: No such folder.\n"},
      {{"recover", "--discard", "missing"}, "tharnwold: missing: No such folder.\n"},
      {{"recover", "l1.sna"}, "tharnwold: recover: l1.sna is not a folder.\n"},
      {{"recover", "--discard", "--to", "x.sna"}, "tharnwold: recover: --discard goes with neither --list nor --to.\n"},
  };
  for (const auto& c : cases) {
    const testing::CliResult result = Run(c.args);
    EXPECT_EQ(result.code, kExitTrouble) << c.err;
    EXPECT_EQ(result.err, c.err);
  }
  NativeFileService files(here.Path());
  std::ostringstream out, err;
  // Called directly because Run has no parameter for the reason; with the same empty state folder,
  // RelativeHome changes the message from "neither is set" to "not a full path".
  EXPECT_EQ(RunCommandLine({"recover"}, files, out, err, "", NoStateFolder::RelativeHome), kExitTrouble);
  EXPECT_EQ(err.str(),
            "tharnwold: recover: There is no state folder: HOME is not a full path, and XDG_STATE_HOME is not set to "
            "one.\n");
}

// A file service that says yes to a removal and keeps the file.
struct KeepingFiles : NativeFileService {
  using NativeFileService::NativeFileService;
  // The status gives no hint of failure, so the command can notice only by looking for the file
  // again.
  FileStatus RemoveFile(const std::string&) override { return FileStatus::Ok(); }
};

TEST_F(Recover, ADiscardThatLeavesTheCopyIsTrouble) {
  Edit(here, edit + "q");
  const std::string copy = stateFolder + "/" + RecoveryCopyName(here.Path(), 1);
  // Edit used an ordinary file service, so the copy is real and only the discard meets this one.
  KeepingFiles files(here.Path());
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine({"recover", "--discard"}, files, out, err, stateFolder), kExitTrouble);
  const std::string said = err.str();
  EXPECT_NE(said.find(": The copy is still there after its removal.\n"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  EXPECT_TRUE(std::filesystem::exists(copy));
}

// The copy of a folder that is gone is listed with its age, and stays
// until it is discarded by that folder's name.
TEST_F(Recover, ACopyOfAFolderThatIsGoneIsListedWithItsAgeAndStays) {
  std::string gone;
  {
    TempFolder folder;
    folder.Write("l1.sna", MakeDemoSnapshot());
    // The path is taken while the folder exists; the end of the block deletes the folder and
    // leaves its copy in the state folder.
    gone = folder.Path();
    Edit(folder, edit + "q");
  }
  ASSERT_FALSE(std::filesystem::exists(gone));
  const testing::CliResult listed = Run({"recover", "--list"});
  // Only the start is compared: the age that follows depends on the real time, as Run hands the
  // command no clock.
  EXPECT_EQ(listed.out.rfind(gone + ": l1.sna, " + LocalTimeText(kSomeTime) + " (the folder is gone; the copy is ", 0),
            0u)
      << listed.out;
  EXPECT_EQ(Run({"recover", "--list"}).out, listed.out) << "nothing removed";
  // A folder that is gone is still accepted by name while a copy of it is kept, and the line then
  // has no note on its age. A missing folder without a copy gets "No such folder." instead.
  EXPECT_EQ(Run({"recover", gone}).out, gone + ": l1.sna, " + LocalTimeText(kSomeTime) + "\n");
  EXPECT_EQ(Run({"recover", "--discard", gone}).code, kExitDone);
  EXPECT_EQ(Run({"recover", "--list"}).out, "The editor keeps no recovery copies.\n");
}

}  // namespace
}  // namespace tharn
