// tharnwold paste: the editor's Ctrl+V from the command line, the same world
// as the keys leave, the kept cells told, and every wrong argument refused
// before a file is read.
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "support/editor_session.h"
#include "support/world_session.h"
#include "wording/reason_words.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::CliFolder;
using testing::MovesBetween;

constexpr std::uint8_t kF3 = 61, kF6 = 64;

struct PasteCase {
  int x1, y1, x2, y2;  // the block of the source, as the status panel counts
  int atX, atY;
  int turns;           // F6 presses: 1 h, 2 v, 3 hv
  const char* output;  // the editor's save writes it: S as out.sna, C as tharnwlx.com
};

const char* const kMirrors[] = {nullptr, "h", "v", "hv"};

// The demo world's snapshot as `source.sna`, and a world unlike it as
// `world.sna`: the demo's map shifted one row, so that a paste meets cells
// of every kind, its protected cells, keeps and citadels among them.
void PutWorlds(testing::TempFolder& folder) {
  testing::PutDemoWorldInto(folder);
  folder.Write("source.sna", MakeDemoSnapshot());
  WorldImage shifted = testing::DemoWorld();
  for (int i = kMapCells; i > kMapColumns; --i) shifted.MapGrid[i] = shifted.MapGrid[i - kMapColumns];
  folder.Write("world.sna", testing::FileWithWorld(kSnapshotFile, shifted));
}

// The keys: the block marked and copied in source.sna, turned, pasted in
// world.sna, saved.
Bytes WithTheKeys(const PasteCase& c, std::string& title) {
  testing::WorldSession editor;
  PutWorlds(editor.folder);
  HeadlessHost& host = editor.run.host;
  host.Type("lsource\rE" + MovesBetween(22, 37, c.x1 + 1, c.y1 + 1));
  host.Press(kF3);
  host.Type(MovesBetween(c.x1 + 1, c.y1 + 1, c.x2 + 1, c.y2 + 1) + "\x03\x1blworld\rE" +
            MovesBetween(22, 37, c.atX + 1, c.atY + 1));
  for (int k = 0; k < c.turns; ++k) host.Press(kF6);
  host.Type("\x16");
  // The title while the paste's note stands.
  for (int handed = 0; handed < 400; ++handed)
    editor.When(handed, [&](const Page&) {
      if (host.Title().find(" kept: ") != std::string::npos) title = host.Title();
    });
  host.Type(std::string("\x1b") + (std::string(c.output) == "tharnwlx.com" ? "c " : "sout\r") + "q");
  EXPECT_TRUE(editor.RunToQuit());
  return editor.folder.Read(c.output);
}

TEST(Paste, WritesTheWorldTheEditorsKeysMakeAndTellsWhatItKept) {
  const PasteCase cases[] = {
      {1, 2, 12, 10, 30, 30, 0, "out.sna"},
      {12, 10, 1, 2, 30, 30, 0, "out.sna"},       // the corners the other way round
      {15, 30, 25, 40, 18, 33, 3, "out.sna"},    // over the protected start cell, mirrored both ways
      {0, 0, 20, 20, 55, 50, 1, "out.sna"},      // cut at the right and bottom edges
      {30, 10, 45, 25, 25, 5, 2, "tharnwlx.com"},  // into the game's executable, as C writes it
  };
  for (const PasteCase& c : cases) {
    std::string title;
    const Bytes byKeys = WithTheKeys(c, title);
    CliFolder cli;
    PutWorlds(cli.folder);
    std::vector<std::string> args = {"paste",  "world.sna", "--from", "source.sna", "--rect",
                                     std::to_string(c.x1) + "," + std::to_string(c.y1) + "," + std::to_string(c.x2) +
                                         "," + std::to_string(c.y2),
                                     "--at", std::to_string(c.atX) + "," + std::to_string(c.atY), "--out", c.output};
    if (c.turns > 0) args.insert(args.end(), {"--mirror", kMirrors[c.turns]});
    const testing::CliResult result = cli.Run(args);
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(cli.folder.Read(c.output), byKeys) << args[5];
    // The first line as the editor's title gives it, then a line a kept cell.
    const std::string first = result.out.substr(0, result.out.find('\n'));
    EXPECT_EQ(title, "MAP EDITOR FOR THARNWOLD - *world.sna - " + first) << args[5];
    const std::size_t kept = std::stoul(first);
    EXPECT_EQ(static_cast<std::size_t>(std::count(result.out.begin(), result.out.end(), '\n')), 1 + kept) << result.out;
  }
}

TEST(Paste, NamesTheKeptCells) {
  CliFolder cli;
  PutWorlds(cli.folder);
  // The demo's start cell (21, 36 on the panel) onto itself in world.sna.
  const testing::CliResult result =
      cli.Run({"paste", "source.sna", "--from", "world.sna", "--rect", "21,36,21,36", "--at", "21,36", "--out", "o.sna"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "1 cell kept: 1 protected\nX = 21, Y = 36: protected\n");
}

// A map OUT holds the world a snapshot OUT holds, as convert writes maps.
TEST(Paste, WritesAMapAsConvertDoes) {
  if (!TiledMapsAvailable()) GTEST_SKIP() << "this build reads and writes no maps";
  CliFolder cli;
  PutWorlds(cli.folder);
  const std::vector<std::string> paste = {"paste", "world.sna", "--from", "source.sna", "--rect", "3,4,20,14", "--at",
                                          "40,40"};
  auto to = [&](const char* out) {
    std::vector<std::string> args = paste;
    args.insert(args.end(), {"--out", out});
    return cli.Run(args);
  };
  ASSERT_EQ(to("pasted.sna").code, 0);
  const testing::CliResult map = to("pasted.tmj");
  ASSERT_EQ(map.code, 0) << map.err;
  ASSERT_EQ(cli.Run({"convert", "pasted.tmj", "back.sna"}).code, 0);
  EXPECT_EQ(cli.folder.Read("back.sna"), cli.folder.Read("pasted.sna"));
}

TEST(Paste, RefusesWrongArgumentsInOneLineBeforeReadingAFile) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const std::vector<std::string> base = {"paste", "world.sna", "--from", "source.sna"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = base;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const std::string places = "with X 0 to 63 and Y 0 to 60, as the status panel counts them";
  const Case cases[] = {
      {with({"--at", "1,1", "--out", "o.sna"}), "tharnwold: paste: missing --rect (see tharnwold paste --help)\n"},
      {with({"--rect", "1,1,2,2", "--out", "o.sna"}), "tharnwold: paste: missing --at (see tharnwold paste --help)\n"},
      {with({"--rect", "1,1,2,2", "--at", "1,1"}), "tharnwold: paste: missing --out (see tharnwold paste --help)\n"},
      {with({"--rect", "0,0,64,1", "--at", "1,1", "--out", "o.sna"}),
       "tharnwold: paste: --rect takes X1,Y1,X2,Y2 " + places + ", not 0,0,64,1\n"},
      {with({"--rect", "0,61,1,1", "--at", "1,1", "--out", "o.sna"}),
       "tharnwold: paste: --rect takes X1,Y1,X2,Y2 " + places + ", not 0,61,1,1\n"},
      {with({"--rect", "1,2,3", "--at", "1,1", "--out", "o.sna"}),
       "tharnwold: paste: --rect takes X1,Y1,X2,Y2 " + places + ", not 1,2,3\n"},
      {with({"--rect", "1,2,3,4,5", "--at", "1,1", "--out", "o.sna"}),
       "tharnwold: paste: --rect takes X1,Y1,X2,Y2 " + places + ", not 1,2,3,4,5\n"},
      {with({"--rect", "-1,2,3,4", "--at", "1,1", "--out", "o.sna"}),
       "tharnwold: paste: --rect takes X1,Y1,X2,Y2 " + places + ", not -1,2,3,4\n"},
      {with({"--rect", "1,1,2,2", "--at", "1, 1", "--out", "o.sna"}),
       "tharnwold: paste: --at takes X,Y " + places + ", not 1, 1\n"},
      {with({"--rect", "1,1,2,2", "--at", "63,60,", "--out", "o.sna"}),
       "tharnwold: paste: --at takes X,Y " + places + ", not 63,60,\n"},
      {with({"--rect", "1,1,2,2", "--at", "1,1", "--mirror", "x", "--out", "o.sna"}),
       "tharnwold: paste: --mirror takes h, v or hv, not x\n"},
      {with({"--rect", "1,1,2,2", "--at", "1,1", "--out", "o.txt"}),
       "tharnwold: o.txt: " + ReasonWords(Reason::Of(Fault::UnknownKind)) + "\n"},
      {{"paste", "--from", "s.sna"}, "tharnwold: paste: missing WORLD (see tharnwold paste --help)\n"},
  };
  for (const Case& c : cases) {
    testing::CliInMemory cli;  // no files: a read would say so instead
    const testing::CliResult result = cli.Run(c.args);
    EXPECT_EQ(result.code, 2) << c.line;
    EXPECT_EQ(result.err, c.line);
    EXPECT_EQ(result.out, "");
  }
  // A file that cannot be read is named, and nothing is written.
  testing::CliInMemory cli;
  cli.PutDemoWorld();
  const testing::CliResult missing =
      cli.Run({"paste", "l1.sna", "--from", "none.sna", "--rect", "1,1,2,2", "--at", "1,1", "--out", "o.sna"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err.rfind("tharnwold: none.sna: The file was not found", 0), 0u) << missing.err;
  EXPECT_EQ(missing.ErrLines(), 1u);
  EXPECT_FALSE(cli.folder.Has("o.sna"));
}

}  // namespace
}  // namespace tharn
