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
#include "wording/reason_words.h"
#include "world/formats/tiled/map_writer.h"
#include "world/formats/world_exchange.h"
#include "world/formats/demo_world.h"
#include "world/formats/spectrum_snapshots.h"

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
  std::string file = "";     // FILE: the world loaded at the start, in `folder`
  bool demo = false;
  bool wholeFactors = false;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  for (const std::string& arg : c.args) *out << '"' << arg << "\" ";
}

// The folders are looked at from a temporary folder holding "game/" with the
// demo world and "short.com" (too short to load), "map.sna" and the plain file
// "notes.txt".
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
    {{"missing"}, Action::Refuse, false, 0, "", "tharnwold-edit: missing: No such folder."},
    {{"notes.txt"}, Action::Refuse, false, 0, "",
     "tharnwold-edit: notes.txt: It is neither a folder nor a world file (.sna, .z80, .szx, .com, .tmj or .tmx)."},
    {{""}, Action::Refuse, false, 0, "", "tharnwold-edit: FOLDER is empty"},
    {{"game", "game"}, Action::Refuse, false, 0, "",
     "tharnwold-edit: more than one FOLDER or FILE: game, game (see tharnwold-edit --help)"},
    // FILE: the editor starts in its folder with its world, or says why it does not load.
    {{"game/l1.sna"}, Action::Run, false, 0, "game", "", false, "l1.sna"},
    {{"--scale", "2", "game/tharnwld.com"}, Action::Run, false, 2, "game", "", false, "tharnwld.com"},
    {{"map.sna"}, Action::Run, false, 0, ".", "", false, "map.sna"},
    {{"game/none.sna"}, Action::Refuse, false, 0, "", "tharnwold-edit: game/none.sna: The file was not found."},
    {{"nodir/l1.sna"}, Action::Refuse, false, 0, "", "tharnwold-edit: nodir/l1.sna: No such folder."},
    {{"notes.txt/l1.sna"}, Action::Refuse, false, 0, "", "tharnwold-edit: notes.txt/l1.sna: notes.txt is not a folder."},
    {{"game/short.com"}, Action::Refuse, false, 0, "",
     "tharnwold-edit: game/short.com: It is not a .com game executable: it is 100 bytes, not 57468."},
    {{"game/l1.sna", "game"}, Action::Refuse, false, 0, "",
     "tharnwold-edit: more than one FOLDER or FILE: game/l1.sna, game (see tharnwold-edit --help)"},
    // --demo: the folder is the demo world's, found when the window is to open.
    {{"--demo"}, Action::Run, false, 0, "", "", false, "", true},
    {{"--demo", "--fullscreen"}, Action::Run, true, 0, "", "", false, "", true},
    // --whole: whole factors only, with or without a scale to open at.
    {{"--whole"}, Action::Run, false, 0, "", "", false, "", false, true},
    {{"--fullscreen", "--whole", "--scale", "2", "game"}, Action::Run, true, 2, "game", "", false, "", false, true},
    {{"--whole=1"}, Action::Refuse, false, 0, "", "tharnwold-edit: unknown option --whole=1 (see tharnwold-edit --help)"},
    {{"--demo", "game"}, Action::Refuse, false, 0, "",
     "tharnwold-edit: --demo works in the demo world's folder: give no FOLDER or FILE with it"},
};

class EditorOptionsTest : public ::testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder / "game");
    folder.Write("game/l1.sna", MakeDemoSnapshot());
    folder.Write("game/tharnwld.com", MakeDemoGameExecutable());
    folder.Write("game/short.com", testing::Bytes(100, 1));
    folder.Write("map.sna", MakeDemoSnapshot());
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
  EXPECT_EQ(line.file, c.file);
  EXPECT_EQ(line.fileKind != nullptr, !c.file.empty());
  EXPECT_EQ(line.demo, c.demo);
  EXPECT_EQ(line.wholeFactors, c.wholeFactors);
  switch (c.action) {
    case Action::Run: EXPECT_EQ(out.str(), ""); break;
    case Action::Help: EXPECT_EQ(out.str().rfind("Usage: tharnwold-edit [OPTIONS] [FOLDER | FILE]\n", 0), 0u); break;
    case Action::Version: EXPECT_EQ(out.str(), std::string("tharnwold-edit ") + kVersion + "\n"); break;
    case Action::Refuse: break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorOptionsTest, ::testing::ValuesIn(kCases));

// A .z80 or .szx FILE opens as a .sna does, where the build reads them; a
// build without libspectrum refuses it in the words of its load.
TEST(EditorOptionsSnapshots, AZ80OrSzxFileOpensWithItsWorld) {
  testing::TempFolder folder;
  NativeFileService files{folder.Path()};
  for (const WorldFileKind* kind : {&kZ80File, &kSzxFile}) {
    const std::string name = std::string("world") + kind->extension;
    std::vector<std::uint8_t> file{1, 2, 3};
    Reason reason;
    if (SnapshotFormatsAvailable()) {
      ASSERT_TRUE(PackWithMachineOf(*kind, kSnapshotFile, MakeDemoSnapshot(), MakeDemoSnapshot(), file, reason))
          << ReasonWords(reason);
    }
    folder.Write(name, file);
    const EditorOptions line = ParseEditorOptions({name}, files);
    if (SnapshotFormatsAvailable()) {
      EXPECT_EQ(line.action, Action::Run) << line.error;
      EXPECT_EQ(line.file, name);
      EXPECT_EQ(line.fileKind, kind);
    } else {
      EXPECT_EQ(line.action, Action::Refuse);
      EXPECT_NE(line.error.find("libspectrum"), std::string::npos) << line.error;
    }
  }
}

#ifdef THARN_HAVE_TILED
// A Tiled map FILE opens as any world file does (its cells are made once the
// editor runs); one that is no map of a world is refused before any window,
// in the words of its load.
TEST(EditorOptionsMaps, AMapFileOpensAndOneOfNoWorldIsRefused) {
  testing::TempFolder folder;
  NativeFileService files{folder.Path()};
  WorldImage world;
  world.InitWorldImage();
  TakeWorld(kSnapshotFile, MakeDemoSnapshot(), world);
  std::filesystem::create_directory(std::filesystem::path(folder.Path()) / "game");
  folder.Write("game/l1.tmx", WriteTiledMap(world, "sna", MapFormat::Xml));
  const EditorOptions opened = ParseEditorOptions({"game/l1.tmx"}, files);
  EXPECT_EQ(opened.action, Action::Run) << opened.error;
  EXPECT_EQ(opened.folder, "game");
  EXPECT_EQ(opened.file, "l1.tmx");
  EXPECT_EQ(opened.fileKind, &kTiledXmlFile);
  folder.Write("broken.tmj", {'{'});
  const EditorOptions refused = ParseEditorOptions({"broken.tmj"}, files);
  EXPECT_EQ(refused.action, Action::Refuse);
  EXPECT_EQ(refused.error, "tharnwold-edit: broken.tmj: It is not a Tiled map: its JSON is damaged.");
}
#endif

}  // namespace
}  // namespace tharn
