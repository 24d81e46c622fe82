// The editor's options: what each set of arguments asks for, the line
// a refusal prints and the exit code it gives, before any window opens.
#include "shell/editor_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/files/native_file_service.h"
#include "platform/version.h"
#include "support/temp_folder.h"

namespace tharn {
namespace {

using Action = EditorOptions::Action;

struct LineCase {
  std::vector<std::string> args;
  Action action;
  bool fullScreen;
  int scale;
  std::string folder;
  std::string error;  // the line on standard error, for a refusal
  bool systemWords = false;  // the error ends in the system's own words
};

void PrintTo(const LineCase& c, std::ostream* out) {
  for (const std::string& arg : c.args) *out << '"' << arg << "\" ";
}

// The folders are looked at from a temporary folder holding "game/" and the
// plain file "notes.txt".
// Windows words its errors in its own way.
#ifdef _WIN32
constexpr bool kSystemWordsDiffer = true;
#else
constexpr bool kSystemWordsDiffer = false;
#endif

const LineCase kCases[] = {
    {{}, Action::Run, false, 0, "", ""},
    {{"game"}, Action::Run, false, 0, "game", ""},
    {{"--fullscreen", "--scale", "3", "game"}, Action::Run, true, 3, "game", ""},
    {{"game", "--scale=8"}, Action::Run, false, 8, "game", ""},
    {{"--scale", "1"}, Action::Run, false, 1, "", ""},
    {{"--", "game"}, Action::Run, false, 0, "game", ""},
    {{"--help"}, Action::Help, false, 0, "", ""},
    {{"-h", "missing"}, Action::Help, false, 0, "missing", ""},
    {{"--version"}, Action::Version, false, 0, "", ""},
    {{"--help", "--version"}, Action::Help, false, 0, "", ""},
    {{"--bogus"}, Action::Refuse, false, 0, "", "tharnwold-edit: unknown option --bogus (see tharnwold-edit --help)"},
    {{"-f"}, Action::Refuse, false, 0, "", "tharnwold-edit: unknown option -f (see tharnwold-edit --help)"},
    {{"--bogus", "--help"}, Action::Refuse, false, 0, "", "tharnwold-edit: unknown option --bogus (see tharnwold-edit --help)"},
    {{"--scale"}, Action::Refuse, false, 0, "", "tharnwold-edit: --scale needs a number from 1 to 8"},
    {{"--scale", "0"}, Action::Refuse, false, 0, "", "tharnwold-edit: --scale takes a number from 1 to 8, not \"0\""},
    {{"--scale", "9"}, Action::Refuse, false, 0, "", "tharnwold-edit: --scale takes a number from 1 to 8, not \"9\""},
    {{"--scale=2x"}, Action::Refuse, false, 0, "", "tharnwold-edit: --scale takes a number from 1 to 8, not \"2x\""},
    {{"--scale", "-1"}, Action::Refuse, false, 0, "", "tharnwold-edit: --scale takes a number from 1 to 8, not \"-1\""},
    {{"missing"}, Action::Refuse, false, 0, "", "tharnwold-edit: missing: No such file or directory", true},
    {{"notes.txt"}, Action::Refuse, false, 0, "", "tharnwold-edit: notes.txt: Not a directory", true},
    {{""}, Action::Refuse, false, 0, "", "tharnwold-edit: FOLDER is empty"},
    {{"game", "game"}, Action::Refuse, false, 0, "",
     "tharnwold-edit: more than one FOLDER: game, game (see tharnwold-edit --help)"},
};

class EditorOptionsTest : public ::testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder / "game");
    folder.Write("notes.txt", {'x'});
  }
  testing::TempFolder folder;
  NativeFileService files{folder.Path()};
};

TEST_P(EditorOptionsTest, ArgumentsGiveTheirActionOutputAndExitCode) {
  const LineCase& c = GetParam();
  const EditorOptions line = ParseEditorOptions(c.args, files);
  EXPECT_EQ(line.action, c.action);
  std::ostringstream out, err;
  const int code = AnswerEditorOptions(line, out, err);
  if (c.action == Action::Refuse) {
    EXPECT_EQ(code, 2);
    if (kSystemWordsDiffer && c.systemWords) {
      const std::string named = c.error.substr(0, c.error.rfind(": ") + 2);
      EXPECT_EQ(err.str().substr(0, named.size()), named);
      EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    } else {
      EXPECT_EQ(err.str(), c.error + "\n");
    }
    EXPECT_EQ(out.str(), "");
    return;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(line.fullScreen, c.fullScreen);
  EXPECT_EQ(line.scale, c.scale);
  EXPECT_EQ(line.folder, c.folder);
  switch (c.action) {
    case Action::Run: EXPECT_EQ(out.str(), ""); break;
    case Action::Help: EXPECT_EQ(out.str().rfind("Usage: tharnwold-edit [OPTIONS] [FOLDER]\n", 0), 0u); break;
    case Action::Version: EXPECT_EQ(out.str(), std::string("tharnwold-edit ") + kVersion + "\n"); break;
    case Action::Refuse: break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorOptionsTest, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace tharn
