// The world's file changed on the disk by another program, through whole
// headless programs: the host's watch is played by the test, which changes
// the file and then sends the event a watch would send. When the editor asks,
// what Yes and No do, and what a save over the changed file asks.
#include "shell/world_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/editor_session.h"
#include "support/painted_maps.h"
#include "support/screen_checks.h"
#include "support/world_session.h"
#include "world/cell_bytes.h"
#include "world/edit_keys.h"
#include "world/formats/demo_world.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::WorldSession;

constexpr const char* kTitle = "MAP EDITOR FOR THARNWOLD";
const std::string kEsc = "\x1b";
const std::string kUndo = "\x1a";  // Ctrl+Z
constexpr ConfirmAnswer kYes = ConfirmAnswer::Yes;
constexpr ConfirmAnswer kNo = ConfirmAnswer::No;
// Terrain codes as a cell byte holds them.
constexpr std::uint8_t kKeepCell = 7, kMountainsCell = 0, kForestCell = 2;

// The demo snapshot with the cell bytes of `cells` (x, y, byte) set.
struct CellByte {
  int x, y;
  std::uint8_t byte;
};
Bytes SnapshotWith(std::initializer_list<CellByte> cells) {
  Bytes file = MakeDemoSnapshot();
  for (const CellByte& c : cells) file[kSnapshotFile.blockOneOffset + kMapRegionOffset + CellIndex(c.x, c.y) - 1] = c.byte;
  return file;
}

std::uint8_t CellOf(const WorldImage& world, int x, int y) { return world.MapGrid[CellIndex(x, y)]; }

class WorldWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { session.PutDemoWorld(); }

  // The script goes on with a change of the file: `change` runs when the
  // program waits for the event that a watch would then send.
  void Change(std::function<void()> change) {
    AtNextWait(std::move(change));
    session.run.host.Push({HostEvent::Kind::FileChanged, 0});
  }
  void Rewrite(const std::string& name, const Bytes& bytes) {
    Change([this, name, bytes] { session.folder.Write(name, bytes); });
  }
  // Calls `look` when the program waits for the script's next event.
  void Look(std::function<void()> look) { AtNextWait(std::move(look)); }
  void AtNextWait(std::function<void()> call) {
    const int at = static_cast<int>(session.run.host.KeysLeft());
    std::vector<std::function<void()>>& calls = calls_[at];
    if (calls.empty())
      session.When(at, [this, at](const Page&) {
        for (const auto& call : calls_[at]) call();
      });
    calls.push_back(std::move(call));
  }
  void Answer(std::initializer_list<ConfirmAnswer> answers) {
    session.run.host.confirmAnswers.insert(session.run.host.confirmAnswers.end(), answers);
  }
  const std::vector<std::string>& Asked() const { return session.run.host.confirmed; }
  const std::string& Title() const { return session.run.host.Title(); }

  WorldSession session;

 private:
  std::map<int, std::vector<std::function<void()>>> calls_;
};

// (30, 30) of the demo world made a Forest by another program.
const Bytes kChanged = SnapshotWith({{30, 30, kForestCell}});

TEST_F(WorldWatchTest, TheHostWatchesTheFileLastLoadedOrSaved) {
  std::vector<std::string> watched;
  session.Type("l\r");
  Look([&] { watched.push_back(session.run.host.Watched()); });
  session.Type("sl2\r");
  Look([&] { watched.push_back(session.run.host.Watched()); });
  session.Type("q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(watched, (std::vector<std::string>{"l1.sna", "l2.sna"}));
}

// Asked once at the menu; Yes loads the new world, the title names the file
// as saved, and Ctrl+Z gives back the world as it was, edits and all.
TEST_F(WorldWatchTest, YesLoadsTheChangeAsOneStepThatCtrlZTakesBack) {
  Answer({kYes});
  session.Type("l\remd" + kEsc);  // (23, 37) made Mountains
  Rewrite("l1.sna", kChanged);
  std::string titleAfter;
  std::uint8_t forestAfter = 0, editAfter = 0;
  Look([&] {
    titleAfter = Title();
    forestAfter = CellOf(session.World(), 30, 30);
    editAfter = CellOf(session.World(), 23, 37);
  });
  session.Type("e" + kUndo + kEsc + "q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(Asked(), std::vector<std::string>{"l1.sna changed on disk. Load it? Your edits can be undone."});
  EXPECT_EQ(titleAfter, std::string(kTitle) + " - l1.sna");
  EXPECT_EQ(forestAfter, kForestCell);
  EXPECT_EQ(editAfter, MakeDemoSnapshot()[kSnapshotFile.blockOneOffset + kMapRegionOffset + CellIndex(23, 37) - 1]);
  // Undone: the edit is back, the other program's Forest gone.
  EXPECT_EQ(CellOf(session.World(), 23, 37), kMountainsCell);
  EXPECT_NE(CellOf(session.World(), 30, 30), kForestCell);
  EXPECT_EQ(Title(), std::string(kTitle) + " - *l1.sna");
}

// In the editor the cursor stays on its cell, which is decoded anew: a Keep
// the reload brought there is not painted over by the next terrain key. The
// domain view and its marked area, and a marked block, stay as they were.
TEST_F(WorldWatchTest, InTheEditorTheNextKeyActsOnTheCellAsTheFileHasIt) {
  Answer({kYes});
  session.Type("l\re");
  session.run.host.Press(61);  // F3: a block marked from (22, 37)...
  session.Type("aM");          // ...to (23, 37), the cursor there, and the view on
  Rewrite("l1.sna", SnapshotWith({{23, 37, kKeepCell}}));
  std::int16_t cursorX = 0;
  std::optional<RegionMark> mark;
  Look([&] {
    cursorX = session.Editor().CursorX;
    mark = session.Editor().Mark;
  });
  session.Type("d" + kEsc + "q");
  ASSERT_TRUE(session.RunToQuit());
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(cursorX, 23);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->anchor.x, 22);
  EXPECT_EQ(mark->corner.x, 23);
  EXPECT_EQ(CellOf(session.World(), 23, 37), kKeepCell);
  EXPECT_TRUE(session.Editor().DomainViewOn);
  EXPECT_EQ(session.Editor().MarkedArea, session.World().AreaLayer[CellIndex(22, 37)] & 63);
}

// No keeps the world and asks no more about that change; a save over the
// changed file asks first, and No writes nothing.
TEST_F(WorldWatchTest, NoKeepsTheWorldAndASaveOverTheChangedFileAsksFirst) {
  Answer({kNo, kNo, kYes});
  session.Type("l\rsl2\r");  // the world is l2.sna's from here on
  const Bytes theirs = SnapshotWith({{30, 30, kForestCell}});
  Rewrite("l2.sna", theirs);
  std::string titleAfter;
  Look([&] { titleAfter = Title(); });
  Change([] {});  // the same change seen again
  session.Type("sl2\r");
  Bytes afterNo;
  Look([&] { afterNo = session.folder.Read("l2.sna"); });
  session.Type("sl2\rq");
  ASSERT_TRUE(session.RunToQuit());
  const std::string overwrite = "l2.sna changed on disk since the editor last read or wrote it. Save over it?";
  EXPECT_EQ(Asked(), (std::vector<std::string>{"l2.sna changed on disk. Load it? Your edits can be undone.", overwrite,
                                               overwrite}));
  EXPECT_EQ(titleAfter, std::string(kTitle) + " - l2.sna - changed on the disk, not loaded");
  EXPECT_EQ(afterNo, theirs);
  EXPECT_NE(CellOf(session.World(), 30, 30), kForestCell);
  EXPECT_EQ(session.folder.Read("l2.sna"), session.folder.Read("l1.sna"));  // the demo world, saved again
  EXPECT_EQ(Title(), std::string(kTitle) + " - l2.sna");
}

// The headless host answers nothing: nothing is loaded, and the save writes.
TEST_F(WorldWatchTest, AHostThatCannotAskLoadsNothingAndSavesAsEver) {
  session.Type("l\rsl2\r");
  Rewrite("l2.sna", kChanged);
  session.Type("sl2\rq");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(Asked().size(), 2u);
  EXPECT_NE(CellOf(session.World(), 30, 30), kForestCell);
  EXPECT_EQ(session.folder.Read("l2.sna"), session.folder.Read("l1.sna"));
}

TEST_F(WorldWatchTest, TheEditorsOwnSaveAndAFileTouchedButNotChangedAskNothing) {
  session.Type("l\rsl2\r");
  Change([] {});  // the save's own rename, as the watch reports it
  Rewrite("l2.sna", MakeDemoSnapshot());
  session.Type("sl2\rq");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_TRUE(Asked().empty());
}

// Another program wrote the world the editor holds (its own edits, saved
// elsewhere): nothing to load, and the title names the file as saved.
TEST_F(WorldWatchTest, AFileThatNowHoldsTheWorldInMemoryIsTakenAsSaved) {
  session.Type("l\remd" + kEsc);
  Rewrite("l1.sna", SnapshotWith({{23, 37, kMountainsCell}}));
  std::string titleAfter;
  Look([&] { titleAfter = Title(); });
  session.Type("q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(titleAfter, std::string(kTitle) + " - l1.sna");
}

TEST_F(WorldWatchTest, ADeletedFileIsNamedInTheTitleAndTheWorldStays) {
  session.Type("l\re");
  Change([this] { std::filesystem::remove(session.folder / "l1.sna"); });
  std::string titleAfter;
  Look([&] { titleAfter = Title(); });
  session.Type(kEsc + "q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(titleAfter, std::string(kTitle) + " - l1.sna - deleted from the disk");
  EXPECT_TRUE(session.World().DataLoaded);
  EXPECT_EQ(CellOf(session.World(), 22, 37) & 15, kKeepCell);
}

// A change kept out, then the file deleted and the same change put back:
// it is still the change kept out, said so again, and not asked about.
TEST_F(WorldWatchTest, AChangeKeptOutComesBackWithItsNoteAfterTheFileWasGone) {
  Answer({kNo});
  session.Type("l\r");
  Rewrite("l1.sna", kChanged);
  Change([this] { std::filesystem::remove(session.folder / "l1.sna"); });
  Rewrite("l1.sna", kChanged);
  std::string titleAfter;
  Look([&] { titleAfter = Title(); });
  session.Type("q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_EQ(titleAfter, std::string(kTitle) + " - l1.sna - changed on the disk, not loaded");
}

// A file caught half-written is no world: its reason shows, the world stays,
// and the whole file, once written, is asked about.
TEST_F(WorldWatchTest, AHalfWrittenFileNamesItsReasonAndTheNextChangeIsAsked) {
  Answer({kYes});
  session.Type("l\r");
  Rewrite("l1.sna", Bytes(kChanged.begin(), kChanged.begin() + 20000));
  std::string titleAfter;
  std::size_t askedAfter = 9;
  Look([&] {
    titleAfter = Title();
    askedAfter = Asked().size();
  });
  Rewrite("l1.sna", kChanged);
  session.Type("q");
  ASSERT_TRUE(session.RunToQuit());
  // The reason as a load gives it (the lengths a build reads differ).
  EXPECT_EQ(titleAfter.rfind(std::string(kTitle) + " - l1.sna - changed on the disk, not loaded: It is not a .sna "
                             "snapshot: it is 20000 bytes, not 49179",
                             0),
            0u)
      << titleAfter;
  EXPECT_EQ(askedAfter, 0u);
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_EQ(CellOf(session.World(), 30, 30), kForestCell);
}

// Seen during the name prompt and the failure screen's "press any key", the
// change is asked about at the menu's next read of a key.
TEST_F(WorldWatchTest, AChangeSeenOutsideTheCommandReadsIsAskedAtTheNextOne) {
  Answer({kYes});
  session.Type("l\rll");
  Rewrite("l1.sna", kChanged);
  std::size_t askedInPrompt = 9;
  Look([&] { askedInPrompt = Asked().size(); });
  session.Type("zz\r");  // no such file: the failure screen waits for a key
  std::size_t askedOnFailure = 9;
  Look([&] { askedOnFailure = Asked().size(); });
  session.Type(" q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(askedInPrompt, 0u);
  EXPECT_EQ(askedOnFailure, 0u);
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_EQ(CellOf(session.World(), 30, 30), kForestCell);
}

// A stronghold in hand is half an undo step: the question waits for the drop.
TEST_F(WorldWatchTest, NothingIsAskedWhileAStrongholdIsCarried) {
  Answer({kYes});
  // A stronghold of the demo world that may be picked up.
  int x = 0, y = 0;
  const Bytes demo = MakeDemoSnapshot();
  for (int cell = 1; cell <= kMapCells && x == 0; ++cell) {
    const int cx = (cell - 1) % kMapColumns + 1, cy = (cell - 1) / kMapColumns + 1;
    const bool isProtected = std::any_of(ProtectedCells.begin(), ProtectedCells.end(),
                                         [&](const CellPosition& p) { return p.x == cx && p.y == cy; });
    if (!isProtected && IsStronghold((demo[kSnapshotFile.blockOneOffset + kMapRegionOffset + cell - 1] & 15) + 1)) {
      x = cx;
      y = cy;
    }
  }
  ASSERT_NE(x, 0);
  session.Type("l\re" + testing::MovesFromStart(x, y) + "gK");  // picked up, carried one cell left
  Rewrite("l1.sna", kChanged);
  std::size_t askedWhileCarrying = 9;
  Look([&] { askedWhileCarrying = Asked().size(); });
  session.Type("Mg");  // back, and dropped where it came from
  std::size_t askedAfterDrop = 9;
  Look([&] { askedAfterDrop = Asked().size(); });
  session.Type(kEsc + "q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(askedWhileCarrying, 0u);
  EXPECT_EQ(askedAfterDrop, 1u);
  EXPECT_FALSE(session.Editor().Carrying);
  EXPECT_EQ(CellOf(session.World(), 30, 30), kForestCell);
}

// A stroke of the pointer is one undo step too: the question waits for the
// button to come up.
TEST_F(WorldWatchTest, NothingIsAskedWhileAStrokeOfThePointerIsOpen) {
  Answer({kYes});
  session.Type("l\reMd");  // Mountains is the key the right button paints
  session.run.host.Push(PointerEvent(PointerAction::Press, PointerButton::Right, false, 7 * 25 - 4, 7 * 37 - 4));
  Rewrite("l1.sna", kChanged);
  std::size_t askedDuringStroke = 9;
  Look([&] { askedDuringStroke = Asked().size(); });
  session.run.host.Push(PointerEvent(PointerAction::Release, PointerButton::Right, false, 7 * 25 - 4, 7 * 37 - 4));
  std::size_t askedAfterStroke = 9;
  Look([&] { askedAfterStroke = Asked().size(); });
  session.Type(kEsc + "q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(askedDuringStroke, 0u);
  EXPECT_EQ(askedAfterStroke, 1u);
  EXPECT_EQ(CellOf(session.World(), 30, 30), kForestCell);
}

#ifdef THARN_HAVE_TILED

// A map of the demo world as convert writes it, as `name`, the world given
// at the start; and the same map painted with `edits`.
class MapWatchTest : public WorldWatchTest {
 protected:
  void StartWith(const std::string& name) {
    ASSERT_EQ(testing::RunCli(session.posix, {"convert", "l1.sna", name}).code, 0);
    map = session.folder.Read(name);
    session.run.Remake({.startKind = name.ends_with(".tmj") ? &kTiledJsonFile : &kTiledXmlFile, .startFile = name});
  }
  Bytes Painted(const std::string& format, const std::vector<testing::GidEdit>& edits) const {
    return testing::PaintedMap(map, format, edits);
  }
  Bytes map;
};

// Painted in Tiled and saved: asked about in the editor, its cells made by
// the editor's keys, as one step that Ctrl+Z takes back; the cursor stays.
class PaintedMapTest : public MapWatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaintedMapTest, IsLoadedWithItsCellsMadeByTheKeys) {
  const std::string format = GetParam();
  session.PutDemoWorld();
  const std::string name = "world." + format;
  StartWith(name);
  Answer({kYes});
  session.Type("e");
  Rewrite(name, Painted(format, {{"terrain", 30, 30, 1 + kForestCell}}));
  std::uint8_t forestAfter = 0;
  std::int16_t cursorAfter = 0;
  Look([&] {
    forestAfter = CellOf(session.World(), 30, 30);
    cursorAfter = session.Editor().CursorX;
  });
  session.Type(kUndo + kEsc + "q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(Asked(), std::vector<std::string>{name + " changed on disk. Load it? Your edits can be undone."});
  EXPECT_EQ(forestAfter, kForestCell);
  EXPECT_EQ(cursorAfter, 22);
  EXPECT_NE(CellOf(session.World(), 30, 30), kForestCell);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, PaintedMapTest, ::testing::Values("tmj", "tmx"));

// A new keep painted in Tiled is nothing the editor's keys can make: the
// title names the cell as convert does, the world stays, nothing is asked,
// and the menu, on whose wait the keys were tried, is drawn again.
TEST_F(MapWatchTest, AMapTheKeysCannotMakeIsNamedInTheTitleAndNotAsked) {
  session.PutDemoWorld();
  StartWith("world.tmj");
  const Bytes refused = Painted("tmj", {{"terrain", 5, 30, 1 + kKeepCell}});
  session.folder.Write("refused.tmj", refused);
  const testing::CliResult convert = testing::RunCli(session.posix, {"convert", "refused.tmj", "out.sna"});
  ASSERT_EQ(convert.code, 2);
  const std::string words = convert.err.substr(std::string("tharnwold: refused.tmj: ").size());
  Rewrite("world.tmj", refused);
  std::string titleAfter;
  bool menuShown = false;
  Look([&] {
    titleAfter = Title();
    menuShown = testing::TextShown(session.run.host.Shown(), 295, 92, "THE ThW IS INSIDE !", 12);
  });
  session.Type("q");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(titleAfter, std::string(kTitle) + " - world.tmj - changed on the disk, not loaded: " +
                            words.substr(0, words.size() - 1));
  EXPECT_TRUE(menuShown);
  EXPECT_NE(CellOf(session.World(), 5, 30) & 15, kKeepCell);
  EXPECT_EQ(session.run.program->history().UndoSteps(), 0u);
}

// After No, W over the changed map asks first, as S and C do.
TEST_F(MapWatchTest, WOverAChangedMapAsksFirst) {
  session.PutDemoWorld();
  StartWith("world.tmx");
  Answer({kNo, kNo});
  const Bytes theirs = Painted("tmx", {{"terrain", 30, 30, 1 + kForestCell}});
  Rewrite("world.tmx", theirs);
  session.Type("wq");
  ASSERT_TRUE(session.RunToQuit());
  EXPECT_EQ(Asked().size(), 2u);
  EXPECT_EQ(Asked().back(), "world.tmx changed on disk since the editor last read or wrote it. Save over it?");
  EXPECT_EQ(session.folder.Read("world.tmx"), theirs);
}

#endif

}  // namespace
}  // namespace tharn
