// Loads and saves that succeed: what goes into the image, what comes out in
// the files, for both kinds of game file.
#include "shell/world_files.h"
#include "wording/reason_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_run.h"
#include "support/painted_maps.h"
#include "support/screen_checks.h"
#include "support/world_session.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/world_exchange.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::Slice;
using testing::TextShown;
using testing::WorldSession;

// The two kinds as the tests drive them: the keys of a load and of a save
// with their defaults, and the names involved.
struct KindKeys {
  const WorldFileKind* kind;
  const char* file;       // the demo file: the default load and the template
  std::string load;       // keys of a load of the default file
  std::string save;       // keys of a save to the default output
  const char* output;     // the default output
  std::size_t fileSize;   // the demo file's size
};

const KindKeys kSnapshotKeys = {&kSnapshotFile, "l1.sna", "l\r", "s\r", "l2.sna", 49179};
const KindKeys kGameKeys = {&kGameExecutableFile, "tharnwld.com", "m\r", "c ", "tharnwlx.com", 57468};

// A world unlike the demo's in both blocks, its 62nd row and the bytes around them.
Bytes OtherWorld(const KindKeys& k) {
  Bytes file = k.kind == &kSnapshotFile ? MakeDemoSnapshot() : MakeDemoGameExecutable();
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(file[i] ^ (i % 7 == 0 ? 0x5A : 0));
  return file;
}

TEST(WorldFiles, LoadFillsTheImageAndTheMenuReportsIt) {
  for (const KindKeys* k : {&kSnapshotKeys, &kGameKeys}) {
    WorldSession session;
    session.PutDemoWorld();
    const Page* menu = nullptr;
    session.Type(k->load).When(static_cast<int>(k->load.size()), [&](const Page& shown) {
      menu = &shown;
      EXPECT_TRUE(TextShown(shown, 295, 92, "THE ThW IS INSIDE !", 12)) << k->file;
    });
    session.Type("q");
    ASSERT_TRUE(session.RunToQuit()) << k->file;
    EXPECT_NE(menu, nullptr);
    const Bytes file = session.folder.Read(k->file);
    const WorldImage& world = session.World();
    const std::size_t one = k->kind->blockOneOffset, two = k->kind->BlockTwoOffset();
    EXPECT_TRUE(world.DataLoaded);
    EXPECT_EQ(Bytes(world.TransferBlock.Data(), world.TransferBlock.Data() + kBlockOneBytes),
              Slice(file, one, kBlockOneBytes));
    EXPECT_EQ(Bytes(world.RecordBlock.Data(), world.RecordBlock.Data() + kBlockOneBytes),
              Slice(file, one, kBlockOneBytes));
    EXPECT_EQ(Bytes(world.MapGrid.Data(), world.MapGrid.Data() + kMapCells),
              Slice(file, one + kMapRegionOffset, kMapCells));
    EXPECT_EQ(Bytes(world.AreaLayer.Data(), world.AreaLayer.Data() + kAreaBytes), Slice(file, two, kAreaBytes));
  }
}

TEST(WorldFiles, LoadThenSaveGivesTheFileBackByteForByte) {
  for (const KindKeys* k : {&kSnapshotKeys, &kGameKeys}) {
    WorldSession session;
    session.PutDemoWorld();
    // No message after a save: the key after it is a menu key.
    session.Type(k->load).Type(k->save).Type("q");
    ASSERT_TRUE(session.RunToQuit()) << k->file;
    EXPECT_EQ(session.folder.Read(k->output), session.folder.Read(k->file)) << k->file;
    // Nothing but the output is new: the temporary file is gone.
    EXPECT_EQ(session.folder.Contents().size(), 3u) << k->file;
  }
}

TEST(WorldFiles, SnapshotToExecutableAndBackKeepsTheMap) {
  WorldSession session;
  session.PutDemoWorld();
  const Bytes other = OtherWorld(kSnapshotKeys);
  session.folder.Write("other.sna", other);
  session.Type("lother\r").Type("c ").Type("mTHARNWLX\r").Type("sback\r").Type("q");
  ASSERT_TRUE(session.RunToQuit());

  const Bytes exe = session.folder.Read("tharnwlx.com");
  const Bytes exeTemplate = session.folder.Read("tharnwld.com");
  const Bytes back = session.folder.Read("back.sna");
  const std::size_t sna1 = kSnapshotFile.blockOneOffset, sna2 = kSnapshotFile.BlockTwoOffset();
  const std::size_t com1 = kGameExecutableFile.blockOneOffset, com2 = kGameExecutableFile.BlockTwoOffset();
  EXPECT_EQ(Slice(exe, com1, kBlockOneBytes), Slice(other, sna1, kBlockOneBytes));
  EXPECT_EQ(Slice(exe, com2, kMapCells), Slice(other, sna2, kMapCells));
  EXPECT_EQ(Slice(back, sna1, kBlockOneBytes), Slice(other, sna1, kBlockOneBytes));
  EXPECT_EQ(Slice(back, sna2, kMapCells), Slice(other, sna2, kMapCells));
  // The 62nd area row went through the executable, which kept its template's.
  EXPECT_EQ(Slice(back, sna2 + kMapCells, 64), Slice(exeTemplate, com2 + kMapCells, 64));
}

// S writes the image's 62nd area row; C leaves the template's.
TEST(WorldFiles, TheSixtySecondAreaRowComesFromTheImageInSAndFromTheTemplateInC) {
  struct Case {
    const KindKeys* from;
    const KindKeys* to;
    bool rowFromImage;
  };
  const Case cases[] = {{&kSnapshotKeys, &kSnapshotKeys, true}, {&kGameKeys, &kSnapshotKeys, true},
                        {&kSnapshotKeys, &kGameKeys, false}, {&kGameKeys, &kGameKeys, false}};
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    const Bytes other = OtherWorld(*c.from);
    const std::string name = c.from->kind == &kSnapshotFile ? "other.sna" : "other.COM";
    session.folder.Write(name, other);
    session.Type(std::string(1, c.from->load[0]) + "other\r").Type(c.to->save).Type("q");
    ASSERT_TRUE(session.RunToQuit());
    const Bytes saved = session.folder.Read(c.to->output);
    const Bytes loadedRow = Slice(other, c.from->kind->BlockTwoOffset() + kMapCells, 64);
    const Bytes templateRow = Slice(session.folder.Read(c.to->file), c.to->kind->BlockTwoOffset() + kMapCells, 64);
    ASSERT_NE(loadedRow, templateRow);
    EXPECT_EQ(Slice(saved, c.to->kind->BlockTwoOffset() + kMapCells, 64), c.rowFromImage ? loadedRow : templateRow)
        << name << " to " << c.to->output;
  }
}

// The output is the whole template, of any length its kind has (a 128K
// snapshot is longer than a 48K one), with the two regions replaced.
TEST(WorldFiles, BytesOutsideTheRegionsComeFromTheTemplateWhateverItsLength) {
  for (const KindKeys* k : {&kSnapshotKeys, &kGameKeys}) {
    for (const std::size_t length : k->kind->lengths) {
      if (length == 0) continue;
      WorldSession session;
      session.PutDemoWorld();
      const Bytes other = OtherWorld(*k);
      session.folder.Write(k->kind == &kSnapshotFile ? "other.sna" : "other.COM", other);
      Bytes templateBytes = session.folder.Read(k->file);
      templateBytes.resize(length, 0xA5);
      session.folder.Write(k->file, templateBytes);
      session.Type(std::string(1, k->load[0]) + "other\r").Type(k->save).Type("q");
      ASSERT_TRUE(session.RunToQuit());

      Bytes expected = templateBytes;
      const std::size_t one = k->kind->blockOneOffset;
      std::copy_n(other.begin() + static_cast<long>(one), kBlockOneBytes + k->kind->areaBytesWritten,
                  expected.begin() + static_cast<long>(one));
      EXPECT_EQ(session.folder.Read(k->output), expected) << k->output << " from a template of " << length;
    }
  }
}

TEST(WorldFiles, ASaveLeavesTheImageAsItWasSoItCanBeSavedAgain) {
  WorldSession session;
  session.PutDemoWorld();
  WorldImage before;
  session.Type("l\r").When(2, [&](const Page&) { before = session.World(); });
  session.Type("s\r").Type("c ").Type("sagain\r").Type("q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_TRUE(testing::SameImage(session.World(), before));
  EXPECT_EQ(session.folder.Read("again.sna"), session.folder.Read("l1.sna"));
}

// Each command's own screen as its first key finds it.
TEST(WorldFiles, EachCommandShowsItsTextsInWhite) {
  struct Line {
    int y;
    const char* text;
  };
  struct Case {
    std::string keys;  // the command and the keys that end it
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"l\r", {{439, "TYPE THE NAME OF FILE (.SNA) TO LOAD. THE DEFAULT NAME IS \"L1.SNA\""}}},
      {"m\r", {{439, "TYPE THE NAME OF .COM FILE TO LOAD. THE DEFAULT NAME IS \"THARNWLD\""}}},
      {"s\r",
       {{399, "It needs the original L1.SNA in the current directory"},
        {419, "TYPE THE NAME OF SAVED FILE (.SNA). THE DEFAULT NAME IS \"L2.SNA\""}}},
      {"c ", {{399, "It needs the original THARNWLD.COM in the current directory"}, {419, "Press any key..."}}},
  };
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    bool seen = false;
    session.Type("l\r").When(3, [&](const Page& shown) {
      seen = true;
      for (const Line& line : c.lines) EXPECT_TRUE(TextShown(shown, 5, line.y, line.text)) << c.keys;
      // Nothing below but the echo row, still empty.
      EXPECT_TRUE(TextShown(shown, 5, 459, "          ")) << c.keys;
      // And nothing else anywhere: the menu is gone.
      testing::ReferenceScreen alone;
      for (const Line& line : c.lines) alone.Text(5, line.y, line.text);
      EXPECT_TRUE(testing::BoxMatches(shown, alone.Pixels(), {0, 0, kScreenWidth - 1, kScreenHeight - 1})) << c.keys;
    });
    session.Type(c.keys).Type("q");
    ASSERT_TRUE(session.RunToQuit()) << c.keys;
    EXPECT_TRUE(seen) << c.keys;
  }
}

// C takes the first character of an extended key; the second one is the
// menu's next command: the right arrow's "M" loads the executable.
TEST(WorldFiles, AnExtendedKeyAnswersCsWaitAndItsSecondCharacterReachesTheMenu) {
  WorldSession session;
  session.PutDemoWorld();
  session.Type("l\rc");
  session.run.host.Press(77);
  session.Type("\rq");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_TRUE(testing::SameNames(session.files.Opened(), {"l1.sna", "tharnwld.com", "tharnwld.com"}));
  EXPECT_TRUE(session.folder.Has("tharnwlx.com"));
}

// A typed name that names a folder is used there, relative to the current
// folder: the file to load is matched in case inside it, and the save
// replaces its output there.
TEST(WorldFiles, TypedNamesThatNameAFolderAreUsedInIt) {
  // Each part matched without regard to case; "\\" parts folders as "/" does.
  for (const char* keys : {"lsub/map\rssub/out\r", "lSUB\\MAP\rsSub\\out\r"}) {
    WorldSession session;
    session.PutDemoWorld();
    std::filesystem::create_directory(session.folder / "sub");
    const Bytes other = OtherWorld(kSnapshotKeys);
    session.folder.Write("sub/Map.SNA", other);
    session.Type(keys).Type("q");
    ASSERT_TRUE(session.RunToQuit()) << keys;
    EXPECT_TRUE(testing::SameNames(session.files.Opened(), {"sub/Map.SNA", "l1.sna"})) << keys;
    EXPECT_TRUE(testing::SameNames(session.files.Replaced(), {"sub/out.sna"})) << keys;
    Bytes expected = session.folder.Read("l1.sna");
    const std::size_t one = kSnapshotFile.blockOneOffset;
    std::copy_n(other.begin() + static_cast<long>(one), kBlockOneBytes + kAreaBytes,
                expected.begin() + static_cast<long>(one));
    EXPECT_EQ(session.folder.Read("sub/out.sna"), expected) << keys;
    EXPECT_FALSE(session.folder.Has("out.sna")) << keys;
  }
}

// An open carry of a stronghold: its origin holds Plains in the image, as the pick-up left it.
void StartCarry(WorldImage& world, EditorState& editor, int x, int y) {
  editor.Carrying = true;
  editor.OriginX = static_cast<std::int16_t>(x);
  editor.OriginY = static_cast<std::int16_t>(y);
  editor.OriginArea = world.AreaLayer[CellIndex(x, y)] % 64;
  editor.CarriedCell = world.MapGrid[CellIndex(x, y)];
  world.MapGrid[CellIndex(x, y)] = 15;
}

TEST(WorldFiles, ASuccessfulLoadEndsACarryAndLeavesTheNewWorldAsLoaded) {
  for (const KindKeys* k : {&kSnapshotKeys, &kGameKeys}) {
    WorldSession session;
    session.PutDemoWorld();
    session.Type("l\r").When(2, [&](const Page&) { StartCarry(session.World(), session.Editor(), 5, 5); });
    session.Type(k->load).Type("q");
    ASSERT_TRUE(session.RunToQuit());
    EXPECT_FALSE(session.Editor().Carrying) << k->file;
    const Bytes file = session.folder.Read(k->file);
    EXPECT_EQ(session.World().MapGrid[CellIndex(5, 5)],
              file[k->kind->blockOneOffset + kMapRegionOffset + CellIndex(5, 5) - 1]);
  }
}

TEST(WorldFiles, ASaveDuringACarryHoldsTheStrongholdAtItsOrigin) {
  for (const KindKeys* k : {&kSnapshotKeys, &kGameKeys}) {
    WorldSession session;
    session.PutDemoWorld();
    const int x = 40, y = 20, cell = CellIndex(x, y);
    session.Type("l\r").When(2, [&](const Page&) {
      session.World().MapGrid[cell] = 0x37;  // a keep holding an object
      StartCarry(session.World(), session.Editor(), x, y);
    });
    session.Type(k->save).Type("q");
    ASSERT_TRUE(session.RunToQuit());
    const Bytes saved = session.folder.Read(k->output);
    EXPECT_EQ(saved[k->kind->blockOneOffset + kMapRegionOffset + cell - 1], 0x37) << k->output;
    // The image and the carry stay as they were.
    EXPECT_EQ(session.World().MapGrid[cell], 15);
    EXPECT_TRUE(session.Editor().Carrying);
    EXPECT_EQ(session.Editor().CarriedCell, 0x37);
  }
}

// A copy to play, taken at any wait: the kind last loaded, the world in
// memory with its unsaved edits and the carried stronghold at its origin,
// byte for byte what the save command writes; the title, the image and the
// carry stay as they were.
TEST(WorldFiles, ACopyToPlayIsTheSaveOfTheKindLastLoadedAndChangesNothing) {
  for (const KindKeys* k : {&kSnapshotKeys, &kGameKeys}) {
    WorldSession session;
    session.PutDemoWorld();
    WorldFiles& files = session.run.program->worldFiles();
    const WorldFileKind* before = &kSnapshotFile;
    const int x = 40, y = 20, cell = CellIndex(x, y);
    session.When(0, [&](const Page&) { before = files.LoadedKind(); });
    session.Type(k->load).When(static_cast<int>(k->load.size()), [&](const Page&) {
      EXPECT_EQ(files.LoadedKind(), k->kind) << k->file;
      session.World().MapGrid[CellIndex(3, 4)] ^= 1;  // an unsaved edit
      session.World().MapGrid[cell] = 0x37;
      StartCarry(session.World(), session.Editor(), x, y);
      const std::string title = session.run.host.Title();
      const ExchangeResult copy = files.SaveCopy(*k->kind, "copy");
      EXPECT_TRUE(copy.ok()) << ReasonWords(copy.reason);
      EXPECT_EQ(session.run.host.Title(), title) << "the title stays";
    });
    session.Type(k->save).Type("q");
    ASSERT_TRUE(session.RunToQuit()) << k->file;
    EXPECT_EQ(before, nullptr) << "no world before a load";
    const Bytes copy = session.folder.Read("copy");
    EXPECT_EQ(copy, session.folder.Read(k->output)) << k->file;
    EXPECT_EQ(copy[k->kind->blockOneOffset + kMapRegionOffset + cell - 1], 0x37) << k->file;
    EXPECT_NE(copy, session.folder.Read(k->file)) << k->file;
    EXPECT_TRUE(session.Editor().Carrying);
    EXPECT_EQ(session.World().MapGrid[cell], 15);
  }
}

TEST(WorldFiles, ACopyToPlayWithoutItsTemplateNamesIt) {
  for (const KindKeys* k : {&kSnapshotKeys, &kGameKeys}) {
    WorldSession session;
    session.PutDemoWorld();
    std::string line;
    session.Type(k->load).When(static_cast<int>(k->load.size()), [&](const Page&) {
      std::filesystem::remove(std::filesystem::path(session.folder.Path()) / k->file);
      const ExchangeResult copy = session.run.program->worldFiles().SaveCopy(*k->kind, "copy");
      line = FailureLine(copy);
    });
    session.Type("q");
    ASSERT_TRUE(session.RunToQuit()) << k->file;
    EXPECT_EQ(line.rfind(std::string("Cannot read the template \"") + k->file + "\": The file was not found", 0), 0u)
        << line;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(session.folder.Path()) / "copy"));
  }
}

// A FILE given at the start is loaded as L or M loads it: the first menu
// already has the world, the title names the file; one that fails to load
// shows the failure screen first and the menu has no world.
TEST(WorldFiles, AFileGivenAtTheStartIsLoadedBeforeTheMenu) {
  struct Case {
    const WorldFileKind* kind;
    const char* file;
    bool loads;
  };
  const Case cases[] = {{&kSnapshotFile, "l1.sna", true}, {&kGameExecutableFile, "tharnwld.com", true},
                        {&kSnapshotFile, "none.sna", false}};
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    session.run.Remake({.startKind = c.kind, .startFile = c.file});
    bool menuSeen = false;
    session.When(c.loads ? 0 : 1, [&](const Page& screen) {
      menuSeen = true;
      EXPECT_TRUE(testing::TextShown(screen, 295, 92, c.loads ? "THE ThW IS INSIDE !" : "I HAVEN`T SEEN ThW !", 12)) << c.file;
    });
    if (!c.loads) {
      session.When(0, [&](const Page& screen) {
        EXPECT_TRUE(testing::TextShown(screen, 5, testing::kFailureHeadingY, std::string("Cannot load \"") + c.file + "\":"));
      });
      session.Type(" ");
    }
    session.Type("q");
    ASSERT_TRUE(session.RunToQuit()) << c.file;
    EXPECT_TRUE(menuSeen) << c.file;
    EXPECT_EQ(session.World().DataLoaded, c.loads) << c.file;
    if (c.loads) {
      WorldImage expected;
      expected.InitWorldImage();
      TakeWorld(*c.kind, session.folder.Read(c.file), expected);
      EXPECT_TRUE(testing::SameImage(session.World(), expected)) << c.file;
      EXPECT_EQ(session.run.host.Title(), std::string("MAP EDITOR FOR THARNWOLD - ") + c.file);
    }
  }
}

#ifdef THARN_HAVE_TILED

// A map of the demo world as convert writes it, in `format`, painted with
// `edits`, as `name` in the session's folder.
void PutPaintedMap(WorldSession& session, const std::string& format, const std::string& name,
                   const std::vector<testing::GidEdit>& edits) {
  const std::string made = "made." + format;
  ASSERT_EQ(testing::RunCli(session.posix, {"convert", "l1.sna", made}).code, 0);
  session.folder.Write(name, testing::PaintedMap(session.folder.Read(made), format, edits));
}

const WorldFileKind& MapKind(const std::string& format) { return format == "tmj" ? kTiledJsonFile : kTiledXmlFile; }

// A map given at the start opens with the world it carries and the cells
// painted in it, made as convert makes them: the same world, loaded as any
// FILE is, with nothing to undo.
TEST(WorldFiles, AMapGivenAtTheStartOpensWithThePaintedCells) {
  for (const std::string format : {"tmj", "tmx"}) {
    SCOPED_TRACE(format);
    WorldSession session;
    session.PutDemoWorld();
    const std::string name = "painted." + format;
    // Forest with Dragons, and a cell moved into another area.
    const WorldImage demo = testing::DemoWorld();
    const std::uint8_t area = AreaIdOf(demo.AreaLayer[CellIndex(30, 30)]);
    ASSERT_NE(AreaIdOf(demo.AreaLayer[CellIndex(5, 5)]), area);
    PutPaintedMap(session, format, name,
                  {{"terrain", 10, 10, 1 + 2}, {"objects", 10, 10, 17 + 2}, {"domains", 5, 5, 33u + area}});
    const testing::CliResult made = testing::RunCli(session.posix, {"convert", name, "expected.sna"});
    ASSERT_EQ(made.code, 0) << made.err;
    WorldImage expected;
    expected.InitWorldImage();
    TakeWorld(kSnapshotFile, session.folder.Read("expected.sna"), expected);

    session.run.Remake({.startKind = &MapKind(format), .startFile = name});
    bool menuSeen = false;
    session.When(0, [&](const Page& screen) {
      menuSeen = true;
      EXPECT_TRUE(testing::TextShown(screen, 295, 92, "THE ThW IS INSIDE !", 12));
    });
    session.Type("q");
    ASSERT_TRUE(session.RunToQuit());
    EXPECT_TRUE(menuSeen);
    EXPECT_EQ(session.World().MapGrid[CellIndex(10, 10)], 0x22);
    EXPECT_EQ(AreaIdOf(session.World().AreaLayer[CellIndex(5, 5)]), area);
    // Both blocks as a save writes them.
    EXPECT_EQ(testing::FileWithWorld(kSnapshotFile, session.World()), testing::FileWithWorld(kSnapshotFile, expected));
    EXPECT_EQ(session.run.program->history().UndoSteps(), 0u);
    EXPECT_EQ(session.run.program->worldFiles().LoadedKind(), &MapKind(format));
    EXPECT_EQ(session.run.host.Title(), "MAP EDITOR FOR THARNWOLD - " + name);
  }
}

// A map whose cells the editor's keys cannot make is not loaded: the failure
// screen names the cell as convert does, its reason going on over the rows it
// needs, and the menu starts with no world.
TEST(WorldFiles, AMapTheEditorCannotMakeIsNotLoaded) {
  for (const std::string format : {"tmj", "tmx"}) {
    SCOPED_TRACE(format);
    WorldSession session;
    session.PutDemoWorld();
    const std::string name = "refused." + format;
    PutPaintedMap(session, format, name, {{"terrain", 5, 30, 1 + 7}});  // a new keep on plain land
    const testing::CliResult convert = testing::RunCli(session.posix, {"convert", name, "out.sna"});
    ASSERT_EQ(convert.code, 2);
    const std::string words = convert.err.substr(("tharnwold: " + name + ": ").size());
    ASSERT_GT(words.size(), 80u) << words;
    const std::size_t cut = words.rfind(' ', 79);

    session.run.Remake({.startKind = &MapKind(format), .startFile = name});
    bool failureSeen = false, menuSeen = false;
    session.When(0, [&](const Page& screen) {
      failureSeen = true;
      EXPECT_TRUE(TextShown(screen, 5, testing::kFailureHeadingY, "Cannot load \"" + name + "\":"));
      EXPECT_TRUE(TextShown(screen, 5, testing::kFailureReasonY, words.substr(0, cut)));
      EXPECT_TRUE(TextShown(screen, 5, testing::kFailureReasonY + 20, words.substr(cut + 1, 20)));
    });
    session.When(1, [&](const Page& screen) {
      menuSeen = true;
      EXPECT_TRUE(TextShown(screen, 295, 92, "I HAVEN`T SEEN ThW !", 12));
    });
    session.Type(" q");
    ASSERT_TRUE(session.RunToQuit());
    EXPECT_TRUE(failureSeen);
    EXPECT_TRUE(menuSeen);
    EXPECT_FALSE(session.World().DataLoaded);
    EXPECT_EQ(session.run.program->worldFiles().LoadedKind(), nullptr);
  }
}


// The world in memory as the map at `name` carries it, once read back.
WorldImage MapsWorld(WorldSession& session, const std::string& format, const std::string& name) {
  WorldImage world;
  const ExchangeResult loaded = WorldExchange(session.posix).Load(MapKind(format), name, world);
  EXPECT_TRUE(loaded.ok()) << FailureLine(loaded);
  return world;
}

// `map` with a property of the user's, "author", as Tiled keeps one.
Bytes WithAuthor(const Bytes& map, const std::string& format) {
  const std::string text(map.begin(), map.end());
  std::string kept;
  if (format == "tmj") {
    nlohmann::json json = nlohmann::json::parse(text);
    json["properties"].push_back({{"name", "author"}, {"type", "string"}, {"value", "me"}});
    kept = json.dump();
  } else {
    pugi::xml_document xml;
    xml.load_string(text.c_str());
    pugi::xml_node property = xml.child("map").child("properties").append_child("property");
    property.append_attribute("name") = "author";
    property.append_attribute("value") = "me";
    std::ostringstream written;
    xml.save(written);
    kept = written.str();
  }
  return {kept.begin(), kept.end()};
}

// W at the menu writes the world back into the map it came from, with the
// map's own property kept; the title names the map as saved.
TEST(WorldFiles, WWritesTheWorldBackIntoTheMapItCameFrom) {
  for (const std::string format : {"tmj", "tmx"}) {
    SCOPED_TRACE(format);
    WorldSession session;
    session.PutDemoWorld();
    const std::string name = "world." + format;
    ASSERT_EQ(testing::RunCli(session.posix, {"convert", "l1.sna", name}).code, 0);
    session.folder.Write(name, WithAuthor(session.folder.Read(name), format));
    session.run.Remake({.startKind = &MapKind(format), .startFile = name});
    session.Type("eMd\x1bw");  // (23, 37) made Mountains
    std::string titleAfter;
    session.When(5, [&](const Page&) { titleAfter = session.run.host.Title(); });
    session.Type("q");
    ASSERT_TRUE(session.RunToQuit());
    EXPECT_EQ(titleAfter, "MAP EDITOR FOR THARNWOLD - " + name);
    EXPECT_EQ(MapsWorld(session, format, name).MapGrid[CellIndex(23, 37)], 0x00);
    const Bytes written = session.folder.Read(name);
    EXPECT_NE(std::string(written.begin(), written.end()).find("author"), std::string::npos);
  }
}

// Only a typed W writes: Shift+F4 and Ctrl+Home give its codes as scan
// codes, and only draw the menu again, as without a map W does.
TEST(WorldFiles, WIsTypedAndWithoutAMapDoesNothing) {
  WorldSession session;
  session.PutDemoWorld();
  ASSERT_EQ(testing::RunCli(session.posix, {"convert", "l1.sna", "world.tmj"}).code, 0);
  const auto before = session.folder.Contents();
  session.run.Remake({.startKind = &kTiledJsonFile, .startFile = "world.tmj"});
  session.Type("eMd\x1b");
  session.run.host.Press(87).Press(119);
  ASSERT_TRUE(session.Type("q").RunToQuit());
  EXPECT_EQ(session.folder.Contents(), before);

  WorldSession withoutMap;
  withoutMap.PutDemoWorld();
  const auto files = withoutMap.folder.Contents();
  bool menuShown = false;
  withoutMap.When(4, [&](const Page& screen) {
    menuShown = TextShown(screen, 295, 92, "THE ThW IS INSIDE !", 12);
  });
  ASSERT_TRUE(withoutMap.Type("l\rwWq").RunToQuit());
  EXPECT_TRUE(menuShown);
  EXPECT_EQ(withoutMap.folder.Contents(), files);
}

#endif

}  // namespace
}  // namespace tharn
