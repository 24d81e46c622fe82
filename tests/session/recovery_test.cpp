// The recovery copy through whole headless programs: edits left unsaved by Q
// are offered back at the next start in the same folder, and Return
// restores them; Esc discards them; a clean end leaves nothing to offer.
#include "session/recovery_keeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/edit_keys.h"
#include "platform/user_folders.h"
#include "support/editor_session.h"
#include "support/world_session.h"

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
  Start(const std::string& folder, const std::string& state) : posix(folder), files(posix), run(files) {
    run.Remake({.stateFolder = state, .clock = [] { return kSomeTime; }});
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

TEST(RecoveryCopyFile, ReadsBackWhatItWritesAndRefusesAnythingElse) {
  const RecoveryCopy copy{"/home/me/games", "maps/l1.sna", kSomeTime, Bytes(kRecoveryBlockBytes, 0x5A)};
  const Bytes bytes = EncodeRecoveryCopy(copy);
  RecoveryCopy read;
  ASSERT_TRUE(DecodeRecoveryCopy(bytes, read));
  EXPECT_EQ(read, copy);
  const std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - kRecoveryBlockBytes));
  auto with = [&](const std::string& other) {
    Bytes changed(other.begin(), other.end());
    changed.insert(changed.end(), copy.blocks.begin(), copy.blocks.end());
    return changed;
  };
  const struct {
    const char* name;
    Bytes bytes;
  } refused[] = {
      {"empty", {}},
      {"one byte short", Bytes(bytes.begin(), bytes.end() - 1)},
      {"one byte long", [&] { Bytes b = bytes; b.push_back(0); return b; }()},
      {"another first line", with("tharnwold-edit recovery copy 2" + head.substr(head.find('\n')))},
      {"no time", with("tharnwold-edit recovery copy 1\nfolder /a\nfile l1.sna\ntime \n\n")},
      {"a time that is no number", with("tharnwold-edit recovery copy 1\nfolder /a\nfile l1.sna\ntime 12x\n\n")},
      {"no file", with("tharnwold-edit recovery copy 1\nfolder /a\nfile \ntime 1\n\n")},
      {"lines out of order", with("tharnwold-edit recovery copy 1\nfile l1.sna\nfolder /a\ntime 1\n\n")},
  };
  for (const auto& c : refused) EXPECT_FALSE(DecodeRecoveryCopy(c.bytes, read)) << c.name;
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

TEST_F(Recovery, ALockedCopyIsLeftAloneAndOffersNothing) {
  if (testing::kUnderEmscripten) GTEST_SKIP() << "Emscripten's file system keeps no locks between programs";
  Start(here.Path(), StateFolder()).Run(kEdit + "q");
  NativeFileService files(here.Path());
  RecoveryKeeper running(files);
  running.KeepIn(StateFolder());
  ASSERT_TRUE(running.Open().has_value());
  Start second(here.Path(), StateFolder());
  second.Run("l\remu\x1bq");
  EXPECT_TRUE(second.Asked().empty());
  EXPECT_FALSE(second.run.program->recovery().Keeping());
  // The copy is still the first program's.
  running.LetGo();
  Start third(here.Path(), StateFolder());
  third.Answer(ConfirmAnswer::Yes).Run("q");
  EXPECT_EQ(third.Asked().size(), 1u);
  EXPECT_EQ(third.run.program->world().MapGrid[CellIndex(23, 37)] % 16, 0) << "Mountains, the first program's edit";
}

// The byte of cell (x, y) in a copy's block 1.
std::uint8_t CellOfCopy(const RecoveryCopy& copy, int x, int y) {
  return copy.blocks.at(static_cast<std::size_t>(kMapRegionOffset + CellIndex(x, y) - 1));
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

// Without a state folder or its lock the program keeps no copy, and edits as ever.
TEST_F(Recovery, NoStateFolderOrNoLockKeepsNoCopyAndEditingGoesOn) {
  for (FileOp op : {FileOp::MakeFolders, FileOp::Lock}) {
    Start start(here.Path(), StateFolder());
    start.files.FailCall(op, 1);
    start.Run(kEdit + "q");
    EXPECT_TRUE(start.files.FaultHit()) << FileOpName(op);
    EXPECT_EQ(start.run.program->world().MapGrid[CellIndex(23, 37)], 0) << FileOpName(op);
    EXPECT_TRUE(Copies().empty()) << FileOpName(op);
  }
}

}  // namespace
}  // namespace tharn
