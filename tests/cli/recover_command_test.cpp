// tharnwold recover: the editor's recovery copies on the command line, and
// a copy saved as the editor's S or C would save its world.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_run.h"
#include "platform/user_folders.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::TempFolder;

constexpr std::int64_t kSomeTime = 1'800'000'000;

struct Recover : ::testing::Test {
  void SetUp() override {
    here.Write("l1.sna", MakeDemoSnapshot());
    here.Write("tharnwld.com", MakeDemoGameExecutable());
  }
  // The editor in `folder` on `keys`, keeping its copies in the state folder.
  void Edit(const TempFolder& folder, const std::string& keys) {
    NativeFileService files(folder.Path());
    testing::HeadlessProgram run(files);
    run.program->KeepRecoveryCopiesIn(stateFolder);
    run.program->recovery.clock = [] { return kSomeTime; };
    run.host.Type(keys);
    ASSERT_EQ(run.Run(), 0);
  }
  testing::CliResult Run(const std::vector<std::string>& args, const std::string& state) {
    NativeFileService files(here.Path());
    std::ostringstream out, err;
    const int code = RunCommandLine(args, files, out, err, state);
    return {code, out.str(), err.str()};
  }
  testing::CliResult Run(const std::vector<std::string>& args) { return Run(args, stateFolder); }

  TempFolder here, state;
  const std::string stateFolder = state.Path() + "/tharnwold-edit";
  // In the demo world (23, 37) holds Downs with an object: "d" makes it Mountains.
  const std::string edit = "l\remd\x1b";
};

TEST_F(Recover, ShowsListsAndSavesTheCopyAsTheEditorWould) {
  TempFolder direct;
  direct.Write("l1.sna", MakeDemoSnapshot());
  direct.Write("tharnwld.com", MakeDemoGameExecutable());
  Edit(direct, edit + "s\rc q");
  Edit(here, edit + "q");

  const std::string line = here.Path() + ": l1.sna, " + LocalTimeText(kSomeTime) + "\n";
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
      {{"recover"}, stateFolder, "tharnwold: " + here.Path() + ": The editor keeps no edits that were not saved here.\n"},
      {{"recover", "a", "b"}, stateFolder, "tharnwold: recover: one argument too many, b (see tharnwold recover --help)\n"},
  };
  for (const auto& c : cases) {
    const testing::CliResult result = Run(c.args, c.state);
    EXPECT_EQ(result.code, kExitTrouble) << c.err;
    EXPECT_EQ(result.err, c.err);
  }
  EXPECT_EQ(Run({"recover", "--list"}).out, "The editor keeps no recovery copies.\n");
  Edit(here, edit + "q");
  const testing::CliResult unknown = Run({"recover", "--to", "out.txt"});
  EXPECT_EQ(unknown.code, kExitTrouble);
  EXPECT_EQ(unknown.ErrLines(), 1u);
}

}  // namespace
}  // namespace tharn
