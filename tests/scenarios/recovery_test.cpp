// The recovery copy through whole headless programs: edits left unsaved by Q
// are offered back at the next start in the same folder, and Return
// restores them; Esc discards them; a clean end leaves nothing to offer.
#include "session/recovery_keeper.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/user_folders.h"
#include "cli/cli_run.h"
#include "support/editor_session.h"
#include "support/painted_maps.h"
#include "support/world_session.h"
#include "world/edit_keys.h"

namespace tharn {
namespace {

using testing::Bytes;
using testing::FileOp;
using testing::TempFolder;

constexpr const char* kBare = "MAP EDITOR FOR THARNWOLD";
constexpr std::int64_t kSomeTime = 1'800'000'000;
// In the demo world (23, 37) holds Downs with an object: "d" makes it Mountains.
const std::string kEdit = "l\remd\x1b";

// One run of the program in `folder`, keeping its copies in `state`.
struct Start {
  Start(const std::string& folder, const std::string& state) : posix(folder), files(posix), run(files), state(state) {
    run.Remake({.stateFolder = state, .clock = [] { return kSomeTime; }});
  }
  // The same run with FILE `file` of `kind` given at the start.
  Start& Opening(const WorldFileKind& kind, const std::string& file) {
    run.Remake({.stateFolder = state, .startKind = &kind, .startFile = file, .clock = [] { return kSomeTime; }});
    return *this;
  }
  Start& Answer(ConfirmAnswer answer) {
    run.host.confirmAnswers.push_back(answer);
    return *this;
  }
  // Runs `keys`, then the key of `scanCodeLast` if any: the script's last
  // key ends the program.
  void Run(const std::string& keys, std::uint8_t scanCodeLast = 0) {
    run.host.Type(keys);
    if (scanCodeLast != 0) run.host.Press(scanCodeLast);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_FALSE(run.host.ScriptExhausted()) << keys;
  }
  const std::vector<std::string>& Asked() const { return run.host.confirmed; }

  NativeFileService posix;
  testing::FaultInjectionFileService files;
  testing::HeadlessProgram run;
  std::string state;
};

class Recovery : public ::testing::Test {
 protected:
  void SetUp() override {
    here.Write("l1.sna", MakeDemoSnapshot());
    here.Write("tharnwld.com", MakeDemoGameExecutable());
  }
  // The copies in the state folder.
  std::vector<std::string> Copies() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(state.Path() + "/tharnwold-edit", error))
      if (IsRecoveryCopyName(entry.path().filename().string())) names.push_back(entry.path().filename().string());
    return names;
  }
  std::string StateFolder() const { return state.Path() + "/tharnwold-edit"; }
  // The one copy there.
  Bytes CopyBytes() const {
    const std::vector<std::string> copies = Copies();
    return copies.size() == 1 ? state.Read("tharnwold-edit/" + copies.front()) : Bytes();
  }
  RecoveryCopy TheCopy() const {
    RecoveryCopy copy;
    EXPECT_TRUE(DecodeRecoveryCopy(CopyBytes(), copy));
    return copy;
  }
  std::string Question() const {
    return "The editor last ran in this folder and ended with edits that were not saved (l1.sna, " +
           LocalTimeText(kSomeTime) + "). Restore them?";
  }

  TempFolder here;
  TempFolder state;
};

TEST_F(Recovery, QWithUnsavedEditsThenReturnRestoresThemAndSSavesWhatSavingDirectlyDoes) {
  TempFolder direct;
  direct.Write("l1.sna", MakeDemoSnapshot());
  Start(direct.Path(), StateFolder()).Run(kEdit + "s\rq");

  Start first(here.Path(), StateFolder());
  first.Run(kEdit + "q");
  EXPECT_TRUE(first.Asked().empty());
  EXPECT_EQ(Copies().size(), 1u);

  Start second(here.Path(), StateFolder());
  second.Answer(ConfirmAnswer::Yes);
  // The title names the file with the "*" of edits that differ from it.
  std::string titleAtMenu;
  second.run.host.onWait = [&](const Page&) {
    if (titleAtMenu.empty()) titleAtMenu = second.run.host.Title();
  };
  second.Run("s\rq");
  EXPECT_EQ(second.Asked(), std::vector<std::string>{Question()});
  EXPECT_EQ(titleAtMenu, std::string(kBare) + " - *l1.sna");
  EXPECT_EQ(here.Read("l2.sna"), direct.Read("l2.sna"));
  EXPECT_NE(here.Read("l2.sna"), here.Read("l1.sna"));
  EXPECT_TRUE(Copies().empty()) << "the save matches the world";
  EXPECT_TRUE(Start(here.Path(), StateFolder()).Asked().empty());
}

TEST_F(Recovery, WhatEachEndLeavesForTheNextStart) {
  struct EndCase {
    const char* name;
    std::string keys;  // ending in "q", or in Page Down
    bool copyLeft;
    bool pageDown = false;
  };
  const EndCase cases[] = {
      {"Q with unsaved edits", kEdit + "q", true},
      {"Page Down with unsaved edits", kEdit, true, true},
      {"a save, then Q", kEdit + "s\rq", false},
      {"edits undone, then Q", "l\remd\x1a\x1bq", false},
      {"no load at all", "q", false},
      {"a load over the edits", kEdit + "l\rq", false},
  };
  constexpr std::uint8_t kPageDown = 81;
  for (const EndCase& c : cases) {
    TempFolder folder;
    folder.Write("l1.sna", MakeDemoSnapshot());
    Start start(folder.Path(), StateFolder());
    start.Run(c.keys, c.pageDown ? kPageDown : 0);
    Start next(folder.Path(), StateFolder());
    next.Answer(ConfirmAnswer::No);
    next.Run("q");
    EXPECT_EQ(next.Asked().size(), c.copyLeft ? 1u : 0u) << c.name;
    EXPECT_TRUE(Copies().empty()) << c.name << ": Esc discards";
    EXPECT_TRUE(Start(folder.Path(), StateFolder()).Asked().empty()) << c.name;
  }
}

// A folder's name may hold any byte, a newline included; any change to a
// copy, or a copy of the first format, is damaged.
TEST(RecoveryCopyFile, ReadsBackWhatItWritesAndCallsAnythingElseDamaged) {
  RecoveryCopy copy{"/home/me/new\nline: 12:x\n", "maps/l1.sna", kSomeTime, {}};
  copy.world.bytes.fill(0x5A);
  copy.world.bytes[17] = '\n';
  const Bytes bytes = EncodeRecoveryCopy(copy);
  RecoveryCopy read;
  ASSERT_TRUE(DecodeRecoveryCopy(bytes, read));
  EXPECT_EQ(read, copy);
  auto changed = [&](std::size_t at, std::uint8_t to) {
    Bytes b = bytes;
    b.at(at) = to;
    return b;
  };
  const std::string text(bytes.begin(), bytes.end());
  Bytes firstFormat = Bytes{'t'};
  const std::string old = "tharnwold-edit recovery copy 1\nfolder /a\nfile l1.sna\ntime 1\n\n";
  firstFormat.assign(old.begin(), old.end());
  firstFormat.insert(firstFormat.end(), copy.world.bytes.begin(), copy.world.bytes.end());
  const struct {
    const char* name;
    Bytes bytes;
  } damaged[] = {
      {"empty", {}},
      {"one byte short", Bytes(bytes.begin(), bytes.end() - 1)},
      {"one byte long", [&] { Bytes b = bytes; b.push_back(0); return b; }()},
      {"cut in the world", Bytes(bytes.begin(), bytes.begin() + 200)},
      {"a byte of the world changed", changed(text.find("world ") + 100, 0x00)},
      {"a byte of the folder changed", changed(text.find("folder ") + 12, 'X')},
      {"a length changed", changed(text.find("file ") + 5, '9')},
      {"the sum changed", changed(bytes.size() - 3, bytes[bytes.size() - 3] == '0' ? '1' : '0')},
      {"the first format", firstFormat},
  };
  for (const auto& c : damaged) EXPECT_FALSE(DecodeRecoveryCopy(c.bytes, read)) << c.name;
}

// The first keep or citadel of the demo world that "g" picks up, right of
// column 23 and on no protected cell.
bool FindStronghold(int& x, int& y) {
  const Bytes snapshot = MakeDemoSnapshot();
  for (y = 1; y <= kMapRows; ++y)
    for (x = 24; x < kMapColumns; ++x) {
      const int terrain = snapshot[kSnapshotFile.blockOneOffset + kMapRegionOffset + CellIndex(x, y) - 1] % 16;
      bool isProtected = false;
      for (const CellPosition& cell : ProtectedCells) isProtected = isProtected || (cell.x == x && cell.y == y);
      if ((terrain == 1 || terrain == 7) && !isProtected) return true;
    }
  return false;
}

// Q during a carry: the copy holds the stronghold at its origin, as S would
// save it, so the restored world has no hole where it stood.
TEST_F(Recovery, ACarryIsKeptWithTheStrongholdAtItsOrigin) {
  int x = 0, y = 0;
  ASSERT_TRUE(FindStronghold(x, y));
  const std::uint8_t stronghold = MakeDemoSnapshot()[kSnapshotFile.blockOneOffset + kMapRegionOffset + CellIndex(x, y) - 1];
  Start(here.Path(), StateFolder()).Run("l\remd" + testing::MovesBetween(23, 37, x, y) + "gM\x1bq");
  Start restored(here.Path(), StateFolder());
  restored.Answer(ConfirmAnswer::Yes).Run("q");
  const WorldImage& world = restored.run.program->world();
  EXPECT_EQ(world.MapGrid[CellIndex(x, y)], stronghold);
  EXPECT_EQ(world.MapGrid[CellIndex(23, 37)], 0) << "the edit before the carry";
  EXPECT_FALSE(restored.run.program->editorState().Carrying);
}

#ifdef THARN_HAVE_TILED
// Edits to the world of a map given as FILE come back on top of that world:
// the title measures them against the map's world, with the cells painted in
// it made again.
TEST_F(Recovery, EditsToAMapsWorldComeBackWithTheMapNamed) {
  NativeFileService files(here.Path());
  ASSERT_EQ(testing::RunCli(files, {"convert", "l1.sna", "made.tmx"}).code, 0);
  here.Write("painted.tmx", testing::PaintedMap(here.Read("made.tmx"), "tmx",
                                                {{"terrain", 10, 10, 1 + 2}, {"objects", 10, 10, 17 + 2}}));
  Start(here.Path(), StateFolder()).Opening(kTiledXmlFile, "painted.tmx").Run("emd\x1bq");
  EXPECT_EQ(TheCopy().file, "painted.tmx");
  Start restored(here.Path(), StateFolder());
  std::string titleAtMenu;
  restored.run.host.onWait = [&](const Page&) {
    if (titleAtMenu.empty()) titleAtMenu = restored.run.host.Title();
  };
  restored.Answer(ConfirmAnswer::Yes).Run("q");
  EXPECT_EQ(titleAtMenu, std::string(kBare) + " - *painted.tmx");
  const WorldImage& world = restored.run.program->world();
  EXPECT_EQ(world.MapGrid[CellIndex(10, 10)], 0x22) << "the painted cell";
  EXPECT_EQ(world.MapGrid[CellIndex(23, 37)], 0) << "the edit";
}
#endif

TEST_F(Recovery, AnotherFolderIsOfferedNothing) {
  Start(here.Path(), StateFolder()).Run(kEdit + "q");
  TempFolder other;
  Start elsewhere(other.Path(), StateFolder());
  elsewhere.Run("q");
  EXPECT_TRUE(elsewhere.Asked().empty());
  EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(Recovery, AQuestionThatCannotBeAskedRestoresAndDeletesNothing) {
  Start(here.Path(), StateFolder()).Run(kEdit + "q");
  const Bytes before = CopyBytes();
  Start unasked(here.Path(), StateFolder());
  unasked.Run("e q");  // no answer, so the host cannot ask: no world, and "e" shows no data
  EXPECT_EQ(unasked.Asked().size(), 1u);
  EXPECT_FALSE(unasked.run.program->world().DataLoaded);
  EXPECT_EQ(CopyBytes(), before);
  Start asked(here.Path(), StateFolder());
  asked.Answer(ConfirmAnswer::Yes).Run("q");
  EXPECT_TRUE(asked.run.program->world().DataLoaded);
}

// A second editor in a folder where another runs keeps a copy of its own,
// and each is offered at a later start.
TEST_F(Recovery, ASecondEditorInTheFolderKeepsACopyOfItsOwn) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node's file system takes no lock, so two editors cannot be told apart";
#endif
  NativeFileService files(here.Path());
  RecoveryKeeper running(files);
  running.KeepIn(StateFolder());
  running.clock = [] { return kSomeTime; };
  EXPECT_FALSE(running.Open().has_value());
  ASSERT_TRUE(running.Keeping());
  WorldImage edited;
  edited.InitWorldImage();
  edited.MapGrid[CellIndex(23, 37)] = 0x07;
  running.Update(edited, std::nullopt, true, "l1.sna");

  Start second(here.Path(), StateFolder());
  second.Run("l\remu\x1bq");
  EXPECT_TRUE(second.Asked().empty()) << "the first editor's copy is its own";
  EXPECT_EQ(Copies().size(), 2u);
  running.LetGo();

  std::vector<int> restored;
  for (int start = 0; start < 2; ++start) {
    Start next(here.Path(), StateFolder());
    next.Answer(ConfirmAnswer::Yes).Run("s\rq");
    EXPECT_EQ(next.Asked().size(), 1u);
    restored.push_back(next.run.program->world().MapGrid[CellIndex(23, 37)]);
  }
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_NE(restored[0], restored[1]) << "each copy restored once";
  EXPECT_TRUE(restored[0] == 0x07 || restored[1] == 0x07) << "the first editor's among them";
  EXPECT_TRUE(Copies().empty());
}

// With every slot of the folder taken, the edits have no copy, and the line
// says why as it is: editors running here, copies left waiting (a question
// closed unanswered leaves its copy for later), or both.
TEST_F(Recovery, WithNoSlotFreeTheLineSaysWhatHoldsThem) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node's file system takes no lock, so running editors cannot be told apart";
#endif
  const std::string none = std::string(kEditorName) + ": No recovery copy of unsaved edits is kept: ";
  const struct {
    int held, waiting;
    std::string line;
  } cases[] = {
      {0, kRecoverySlots, none + "8 recovery copies of this folder are waiting (tharnwold recover --list).\n"},
      {3, 5, none + "3 other editors keep a copy of this folder, and 5 recovery copies are waiting (tharnwold "
                    "recover --list).\n"},
      {kRecoverySlots, 0, none + "other editors keep every copy of this folder.\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(StateFolder());
    NativeFileService files(here.Path());
    std::vector<std::unique_ptr<RecoveryKeeper>> running;
    for (int i = 0; i < c.held; ++i) {
      running.push_back(std::make_unique<RecoveryKeeper>(files));
      running.back()->KeepIn(StateFolder());
      EXPECT_FALSE(running.back()->Open().has_value());
    }
    // Each earlier editor ended with edits, its question about the copy
    // before it closed unanswered.
    for (int i = 0; i < c.waiting; ++i) Start(here.Path(), StateFolder()).Answer(ConfirmAnswer::Closed).Run(kEdit + "q");
    ASSERT_EQ(Copies().size(), static_cast<std::size_t>(c.waiting));
    Start last(here.Path(), StateFolder());
    last.run.host.Type(kEdit).Pause();
    last.Answer(ConfirmAnswer::Closed).Run("q");
    EXPECT_EQ(last.run.err.str(), c.line) << c.held << " held";
    EXPECT_EQ(Copies().size(), static_cast<std::size_t>(c.waiting)) << "none of them touched";
  }
}

// A box closed with the window's close button, as one never answered,
// keeps the copy; the next start asks again.
TEST_F(Recovery, AClosedQuestionKeepsTheCopyAndTheNextStartAsksAgain) {
  Start(here.Path(), StateFolder()).Run(kEdit + "q");
  const Bytes before = CopyBytes();
  Start closed(here.Path(), StateFolder());
  closed.Answer(ConfirmAnswer::Closed).Run("q");
  EXPECT_EQ(closed.Asked().size(), 1u);
  EXPECT_FALSE(closed.run.program->world().DataLoaded);
  EXPECT_EQ(CopyBytes(), before);
  Start again(here.Path(), StateFolder());
  again.Answer(ConfirmAnswer::Yes).Run("q");
  EXPECT_EQ(again.Asked().size(), 1u);
  EXPECT_EQ(again.run.program->world().MapGrid[CellIndex(23, 37)], 0);
}

// A link, a folder or another user's file where a copy or a lock belongs is
// left alone and named on standard error; the edits go to a slot of their
// own, in a file open to the user alone.
TEST_F(Recovery, ALinkOrAStrangeFileInTheStateFolderIsNeverWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX links, owners and names";
#else
  const std::string key = RecoveryCopyName(here.Path(), 1);
  const std::string lockName = RecoveryLockName(here.Path(), 1);
  const struct {
    const char* name;
    std::string at;
    bool link;  // a link to the user's l1.sna; otherwise a folder
  } cases[] = {
      {"a link as the copy", key, true},
      {"a link as the lock", lockName, true},
      {"a folder as the copy", key, false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(StateFolder());
    std::filesystem::create_directories(StateFolder());
    const std::string planted = StateFolder() + "/" + c.at;
    if (c.link) std::filesystem::create_symlink(here / "l1.sna", planted);
    else std::filesystem::create_directory(planted);
    Start start(here.Path(), StateFolder());
    start.Run(kEdit + "q");
    EXPECT_EQ(here.Read("l1.sna"), MakeDemoSnapshot()) << c.name;
    EXPECT_NE(start.run.err.str().find(planted + ": Left alone"), std::string::npos) << c.name << start.run.err.str();
    EXPECT_EQ(c.link, std::filesystem::is_symlink(planted)) << c.name;
    const std::string own = StateFolder() + "/" + RecoveryCopyName(here.Path(), 2);
    ASSERT_TRUE(std::filesystem::exists(own)) << c.name;
    EXPECT_EQ(std::filesystem::status(own).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << c.name;
  }
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node's file system has no owners";
#endif
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a copy to another user";
  std::filesystem::remove_all(StateFolder());
  Start(here.Path(), StateFolder()).Run(kEdit + "q");
  const std::string copy = StateFolder() + "/" + key;
  ASSERT_EQ(::chown(copy.c_str(), 65534, 65534), 0);
  Start other(here.Path(), StateFolder());
  other.Run("q");
  EXPECT_TRUE(other.Asked().empty()) << "another user's copy is not offered";
  EXPECT_NE(other.run.err.str().find(copy + ": Left alone"), std::string::npos) << other.run.err.str();
#endif
}

// A damaged copy is named, never offered, and left as it is.
TEST_F(Recovery, ADamagedCopyIsNamedAndLeftAsItIs) {
  Start(here.Path(), StateFolder()).Run(kEdit + "q");
  const std::string copy = InFolder(StateFolder(), RecoveryCopyName(here.Path(), 1));
  std::filesystem::resize_file(copy, 5000);
  const Bytes damaged = state.Read("tharnwold-edit/" + RecoveryCopyName(here.Path(), 1));
  Start next(here.Path(), StateFolder());
  next.Answer(ConfirmAnswer::No).Run(kEdit + "q");
  EXPECT_TRUE(next.Asked().empty());
  EXPECT_EQ(next.run.err.str(), std::string(kEditorName) + ": " + copy +
                                    ": A recovery copy of this folder is damaged: it is not restored, and stays for "
                                    "tharnwold recover.\n");
  EXPECT_EQ(state.Read("tharnwold-edit/" + RecoveryCopyName(here.Path(), 1)), damaged);
  EXPECT_EQ(Copies().size(), 2u) << "the new edits in a slot of their own";
}

// A newline in the folder's name is kept whole.
TEST_F(Recovery, AFolderWithANewlineInItsNameGetsItsCopyBack) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX links, owners and names";
#else
  const std::string odd = here / "two\nlines";
  std::filesystem::create_directory(odd);
  std::filesystem::copy_file(here / "l1.sna", odd + "/l1.sna");
  Start(odd, StateFolder()).Run(kEdit + "q");
  Start next(odd, StateFolder());
  next.Answer(ConfirmAnswer::Yes).Run("q");
  EXPECT_EQ(next.Asked().size(), 1u);
  EXPECT_EQ(next.run.program->world().MapGrid[CellIndex(23, 37)], 0);
#endif
}

// The folder itself is the key, not its name as typed: a link to it, or a
// ".." after a link, lead to the folder where the edits were made.
TEST_F(Recovery, CopiesAreKeyedByTheFolderItselfNotItsName) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX links, owners and names";
#else
  TempFolder other;
  std::filesystem::create_directory(other / "sub");
  std::filesystem::copy_file(here / "l1.sna", other / "l1.sna");
  std::filesystem::copy_file(here / "l1.sna", other / "sub/l1.sna");
  std::filesystem::create_symlink(other / "sub", here / "link");
  // Through the link's "..": the folder above the link's target, not here.
  Start(here / "link/..", StateFolder()).Run(kEdit + "q");
  Start inHere(here.Path(), StateFolder());
  inHere.Run("q");
  EXPECT_TRUE(inHere.Asked().empty());
  Start inOther(other.Path(), StateFolder());
  inOther.Answer(ConfirmAnswer::Yes).Run("q");
  EXPECT_EQ(inOther.Asked().size(), 1u);
  // Through the link itself: offered in the folder it leads to.
  Start(here / "link", StateFolder()).Run(kEdit + "q");
  Start inSub(other / "sub", StateFolder());
  inSub.Answer(ConfirmAnswer::Yes).Run("q");
  EXPECT_EQ(inSub.Asked().size(), 1u);
#endif
}

// The byte of cell (x, y) in a copy's block 1.
std::uint8_t CellOfCopy(const RecoveryCopy& copy, int x, int y) {
  return copy.world.bytes.at(WorldBytes::MapByteAt(CellIndex(x, y)));
}

// A copy that cannot be written stops nothing: the edits go on, and the copy
// keeps what it held until a later write succeeds.
TEST_F(Recovery, AFailedWriteOfTheCopyLeavesItAsItWasAndEditingGoesOn) {
  const std::uint8_t downs = MakeDemoSnapshot()[kSnapshotFile.blockOneOffset + kMapRegionOffset + CellIndex(24, 37) - 1];
  // Keys: l, Enter, e, m, d (the first edit's copy is written), m, 3 (the
  // second edit's write fails), Esc (the menu's wait writes it), q.
  constexpr int kBeforeSecondEdit = 6, kAfterSecondEdit = 7;
  for (FileOp op : {FileOp::Create, FileOp::SetPermissions, FileOp::Write, FileOp::Link, FileOp::Close, FileOp::Rename}) {
    TempFolder folder;
    folder.Write("l1.sna", MakeDemoSnapshot());
    Start start(folder.Path(), StateFolder());
    int handed = 0;
    start.run.host.onWait = [&](const Page&) {
      if (handed == kBeforeSecondEdit) start.files.FailCall(op, 1);
      if (handed == kAfterSecondEdit) {
        const RecoveryCopy copy = TheCopy();
        EXPECT_EQ(CellOfCopy(copy, 23, 37), 0) << FileOpName(op) << ": the first edit";
        EXPECT_EQ(CellOfCopy(copy, 24, 37), downs) << FileOpName(op) << ": not the second";
      }
      ++handed;
    };
    start.Run("l\remdm3\x1bq");
    EXPECT_TRUE(start.files.FaultHit()) << FileOpName(op);
    const WorldImage& world = start.run.program->world();
    EXPECT_EQ(world.MapGrid[CellIndex(24, 37)] / 16, 3) << FileOpName(op);
    EXPECT_EQ(CellOfCopy(TheCopy(), 24, 37), world.MapGrid[CellIndex(24, 37)]) << FileOpName(op);
    std::filesystem::remove_all(StateFolder());
  }
}

// When no copy can be kept it says so once, on standard error and in the
// title, and takes no key; a wait that lasted a moment tries again, and so
// does the end.
TEST_F(Recovery, NoCopyIsSaidOnceAndTriedAgainAfterAWait) {
  Start start(here.Path(), StateFolder());
  start.files.FailCall(FileOp::MakeFolders, 1, FileStatus::FromErrno(ENOSPC));
  std::vector<std::string> titles;
  start.run.host.onWait = [&](const Page&) { titles.push_back(start.run.host.Title()); };
  start.run.host.Type(kEdit).Pause();
  start.Run("q");
  EXPECT_EQ(start.run.program->world().MapGrid[CellIndex(23, 37)], 0) << "the edit made";
  EXPECT_EQ(start.run.err.str(), std::string(kEditorName) + ": No recovery copy of unsaved edits is kept: the state folder " +
                                     StateFolder() + " cannot be used: " + FileStatus::FromErrno(ENOSPC).Words() + ".\n");
  EXPECT_NE(std::find(titles.begin(), titles.end(), std::string(kBare) + " - *l1.sna (no recovery copy)"), titles.end());
  EXPECT_EQ(titles.back(), std::string(kBare) + " - *l1.sna") << "kept after the wait";
  EXPECT_EQ(Copies().size(), 1u);
}

// A folder whose path cannot be known (longer than the system takes) keeps
// no copy, rather than one it would share with every such folder.
TEST_F(Recovery, AFolderWhosePathCannotBeKnownKeepsNoCopyAndSaysSo) {
  Start start(here.Path(), StateFolder());
  start.files.FailCall(FileOp::Canonical, 1, FileStatus::FromErrno(ENAMETOOLONG));
  start.run.host.Type(kEdit).Pause();
  start.Run("q");
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(start.run.err.str(), std::string(kEditorName) +
                                     ": No recovery copy of unsaved edits is kept: the path of the working folder "
                                     "cannot be known: " + FileStatus::FromErrno(ENAMETOOLONG).Words() + ".\n");
}

// The keys write the copy to the system's cache only; the disk is waited
// for once a wait has lasted a moment, and at the end.
TEST_F(Recovery, TheCopyIsSyncedAfterAMomentsWaitAndAtTheEndNeverAtAKey) {
  Start start(here.Path(), StateFolder());
  int flushesBeforePause = -1;
  int handed = 0;
  start.run.host.onWait = [&](const Page&) {
    if (++handed == 10) flushesBeforePause = start.files.Calls(FileOp::Flush);
  };
  start.run.host.Type(kEdit + "em3");  // nine keys, each a wait
  start.run.host.Pause();
  start.Run("m4\x1bq");
  EXPECT_EQ(flushesBeforePause, 0) << "no key waits for the disk";
  EXPECT_EQ(start.files.Calls(FileOp::Flush), 2) << "once after the pause, once at the end";
  WorldBytes world;
  TakeRecoveryWorld(start.run.program->world(), std::nullopt, world);
  EXPECT_EQ(TheCopy().world, world) << "the copy on the disk is the world at the end";
}

// A clean end leaves nothing in the state folder: no copy, no lock.
TEST_F(Recovery, ACleanEndLeavesNoFileInTheStateFolder) {
  for (const std::string& keys : {std::string("q"), kEdit + "s\rq", kEdit + "q"}) {
    Start start(here.Path(), StateFolder());
    start.Answer(ConfirmAnswer::No).Run(keys);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(StateFolder()))
      left.push_back(entry.path().filename().string());
    const bool copyLeft = keys == kEdit + "q";
    EXPECT_EQ(left.size(), copyLeft ? 1u : 0u) << keys;
    if (copyLeft) {
      EXPECT_TRUE(IsRecoveryCopyName(left.front()));
    }
  }
}

}  // namespace
}  // namespace tharn
