// tharnwold convert: the editor's load and save, the same bytes and the same
// refusals.
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::CliFolder;
using testing::Slice;

// A world unlike the demo's in both blocks and in the 62nd area row, so that
// which row a save writes shows.
WorldImage EditedWorld() {
  WorldImage world = testing::DemoWorld();
  for (int i = 1; i <= kBlockOneBytes; i += 7) world.RecordBlock[i] ^= 0x5A;
  world.SplitBlockOne();
  for (int i = 1; i <= kBlockOneBytes; i += 5) world.MapGrid[i % kMapCells + 1] ^= 0x33;
  for (int i = 1; i <= kAreaBytes; i += 3) world.AreaLayer[i] ^= 0x41;
  return world;
}

struct Direction {
  const WorldFileKind* from;
  const WorldFileKind* to;
  const char* input;         // written with the edited world
  const char* editorKeys;    // load of the input, then the save
  const char* editorOutput;  // what the save writes
};

// Load and save in the editor, and convert on the command line, from the
// same folder: the outputs are the same bytes. Into a snapshot the input's
// 62nd area row goes; into an executable the template's stays.
TEST(Convert, GivesTheBytesOfTheEditorsSaveInEveryDirection) {
  const Direction directions[] = {
      {&kSnapshotFile, &kSnapshotFile, "in.sna", "lin\rsout\rq", "out.sna"},
      {&kSnapshotFile, &kGameExecutableFile, "in.sna", "lin\rc q", "tharnwlx.com"},
      {&kGameExecutableFile, &kSnapshotFile, "in.com", "min\rsout\rq", "out.sna"},
      {&kGameExecutableFile, &kGameExecutableFile, "in.com", "min\rc q", "tharnwlx.com"},
  };
  for (const Direction& d : directions) {
    const Bytes input = testing::FileWithWorld(*d.from, EditedWorld());
    testing::WorldSession editor;
    editor.PutDemoWorld();
    editor.folder.Write(d.input, input);
    editor.Type(d.editorKeys);
    ASSERT_TRUE(editor.RunToQuit()) << d.editorKeys;
    const Bytes saved = editor.folder.Read(d.editorOutput);

    CliFolder cli;
    cli.PutDemoWorld();
    cli.folder.Write(d.input, input);
    const testing::CliResult result = cli.Run({"convert", d.input, d.editorOutput});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(cli.folder.Read(d.editorOutput), saved) << d.input << " to " << d.editorOutput;

    const Bytes templateFile = cli.folder.Read(d.to == &kSnapshotFile ? "l1.sna" : "tharnwld.com");
    const Bytes row = Slice(saved, d.to->BlockTwoOffset() + kMapCells, kMapColumns);
    const Bytes inputRow = Slice(input, d.from->BlockTwoOffset() + kMapCells, kMapColumns);
    const Bytes templateRow = Slice(templateFile, d.to->BlockTwoOffset() + kMapCells, kMapColumns);
    ASSERT_NE(inputRow, templateRow);
    EXPECT_EQ(row, d.to == &kSnapshotFile ? inputRow : templateRow) << d.input << " to " << d.editorOutput;
  }
}

// The default template is looked for in the output's folder whatever the case
// of its name; --template names another, which is copied instead.
TEST(Convert, FindsTheTemplateBesideTheOutputOrTakesTheOneNamed) {
  CliFolder cli;
  cli.PutDemoWorld();
  std::filesystem::create_directory(cli.folder / "pc");
  cli.folder.Write("pc/THARNWLD.COM", MakeDemoGameExecutable());
  Bytes other = MakeDemoSnapshot();
  // Another memory; the register header stays one, or it is no snapshot.
  for (std::size_t i = 27; i < kSnapshotFile.blockOneOffset; ++i) other[i] ^= 0xFF;
  cli.folder.Write("other.sna", other);

  ASSERT_EQ(cli.Run({"convert", "l1.sna", "pc/world.com"}).code, 0);
  EXPECT_EQ(cli.folder.Read("pc/world.com"), MakeDemoGameExecutable());
  const testing::CliResult result = cli.Run({"convert", "tharnwld.com", "out.sna", "--template", "other.sna"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(cli.folder.Read("out.sna"), other);
}

// Every refusal leaves the folder as it was and says why in one line.
TEST(Convert, RefusesWhatTheEditorsSaveRefuses) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      // The output's folder is named for what it is, before any template beside it.
      {"no such folder", {"convert", "l1.sna", "sub/out.sna"}, "tharnwold: sub/out.sna: No such folder.\n"},
      {"not a folder", {"convert", "l1.sna", "l1.sna/out.sna"}, "tharnwold: l1.sna/out.sna: l1.sna is not a folder.\n"},
      {"short template",
       {"convert", "l1.sna", "out.com", "--template", "short.com"},
       "tharnwold: template short.com: It is not a .com game executable: it is 100 bytes, not 57468.\n"},
      {"output is the template",
       {"convert", "tharnwld.com", "L1.SNA"},
       // A file system that ignores case finds the template under the name as typed.
       std::string("tharnwold: ") + (testing::kFileSystemIgnoresCase ? "L1.SNA" : "l1.sna") +
           ": That is the template itself.\n"},
      {"output of no kind",
       {"convert", "l1.sna", "out.txt"},
       "tharnwold: out.txt: It is not a world file: its name ends in none of .sna, .com, .z80, .szx, .tmj and .tmx.\n"},
  };
  for (const Case& c : cases) {
    CliFolder cli;
    cli.PutDemoWorld();
    cli.folder.Write("short.com", Bytes(100, 7));
    const auto before = cli.folder.Contents();
    const testing::CliResult result = cli.Run(c.args);
    EXPECT_EQ(result.code, 2) << c.what;
    EXPECT_EQ(result.err, c.line) << c.what;
    EXPECT_EQ(result.out, "") << c.what;
    EXPECT_EQ(cli.folder.Contents(), before) << c.what;
  }
}

}  // namespace
}  // namespace tharn
