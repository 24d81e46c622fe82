// The window's title through a session: the file as found after a load, the
// "*" of unsaved edits, an edit undone by hand, a save, and a failed save;
// and the close request, which asks first only while there are edits to lose.
#include "session/world_title.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/window_title.h"
#include "support/world_session.h"
#include "world/edit_keys.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {
namespace {

using testing::FileOp;
using testing::WorldSession;

constexpr const char* kBare = "MAP EDITOR FOR THARNWOLD";

// The cell right of the editor's start, reached with "m": its object key, and
// the key of another object.
struct ObjectEdit {
  std::string away;
  std::string back;
};

ObjectEdit EditNextToStart() {
  const std::uint8_t cell =
      MakeDemoSnapshot()[kSnapshotFile.blockOneOffset + kMapRegionOffset + CellIndex(23, 37) - 1];
  ObjectEdit edit;
  for (const ObjectKey& object : ObjectKeys) {
    if (object.objectCode == cell / 16) edit.back = object.key;
    else if (edit.away.empty()) edit.away = object.key;
  }
  return edit;
}

// Keys, and the title the window shows once they are taken; the host hears
// with it whether ending now would lose edits.
class TitleScript {
 public:
  explicit TitleScript(WorldSession& session) : session_(session) {}
  TitleScript& Then(const std::string& keys, std::string title) {
    handed_ += static_cast<int>(keys.size());
    session_.Type(keys).When(handed_, [this, title = std::move(title), at = handed_](const Page&) {
      EXPECT_TRUE(testing::SameNames({session_.run.host.Title()}, {title})) << "after " << at << " keys";
      EXPECT_EQ(session_.run.host.Unsaved(), title.find('*') != std::string::npos) << "after " << at << " keys";
      ++checked;
    });
    return *this;
  }
  int checked = 0;

 private:
  WorldSession& session_;
  int handed_ = 0;
};

TEST(WorldTitle, FollowsTheLoadsEditsAndSavesOfTheWorld) {
  WorldSession session;
  session.folder.Write("L1.SNA", MakeDemoSnapshot());
  const ObjectEdit edit = EditNextToStart();
  ASSERT_FALSE(edit.back.empty());
  // The first save renames its new file into place; the second one fails there.
  session.files.FailCall(FileOp::Rename, 2);
  const std::string found = std::string(kBare) + " - L1.SNA";
  const std::string saved = std::string(kBare) + " - l2.sna";
  TitleScript script(session);
  script.Then("", kBare)
      .Then("x", kBare)
      .Then("l\r", found)
      .Then("em" + edit.away, std::string(kBare) + " - *L1.SNA")
      .Then(edit.back, found)
      .Then(edit.away + "\x1b", std::string(kBare) + " - *L1.SNA")
      .Then("s\r", saved)
      .Then("em" + edit.back, std::string(kBare) + " - *l2.sna")
      .Then("\x1bsl3\r", std::string(kBare) + " - *l2.sna")
      .Then(" ", std::string(kBare) + " - *l2.sna")
      .Then("q", "");
  EXPECT_EQ(session.run.Run(), 0);
  EXPECT_EQ(script.checked, 10);
  EXPECT_FALSE(session.run.host.Unsaved()) << "an ended program has nothing left to lose";
  EXPECT_TRUE(session.folder.Has("l2.sna"));
  EXPECT_FALSE(session.folder.Has("l3.sna"));
  EXPECT_TRUE(session.run.host.confirmed.empty()) << "Q ends at once";
}

TEST(WorldTitle, BeforeAnyLoadNothingCountsAsUnsaved) {
  WorldImage world;
  world.InitWorldImage();
  WorldTitle title(world);
  EXPECT_FALSE(title.Unsaved());
  world.MapGrid[5] = 0x42;
  EXPECT_FALSE(title.Unsaved());
  EXPECT_EQ(WindowTitle(title, true), kBare);
  title.Synced("some/folder/l1.sna");
  EXPECT_EQ(WindowTitle(title, true), std::string(kBare) + " - l1.sna") << "nothing to keep";
  for (auto* block : {&world.MapGrid, &world.AreaLayer}) {
    (*block)[7] ^= 1;
    EXPECT_TRUE(title.Unsaved());
    (*block)[7] ^= 1;
    EXPECT_FALSE(title.Unsaved());
  }
  world.RecordBlock[1] ^= 1;
  EXPECT_TRUE(title.Unsaved()) << "a moved stronghold's records count";
  EXPECT_EQ(WindowTitle(title, false), std::string(kBare) + " - *l1.sna");
  EXPECT_EQ(WindowTitle(title, true), std::string(kBare) + " - *l1.sna (no recovery copy)");
}

// The close request: at once without edits; with edits the question, whose
// "Keep editing" goes on where the program was, and whose "Quit" ends it as Q.
TEST(CloseGuard, AsksOnlyWhileThereAreEditsToLose) {
  struct CloseCase {
    const char* name;
    bool edit;
    std::vector<ConfirmAnswer> answers;  // Yes quits, No keeps editing
    std::size_t questions;
    bool keptEditing;  // the move after the first request still reached the editor
  };
  const ObjectEdit edit = EditNextToStart();
  const CloseCase cases[] = {
      {"no world", false, {}, 0, false},
      {"no edits", false, {}, 0, false},
      {"quit", true, {ConfirmAnswer::Yes}, 1, false},
      {"keep editing, then quit", true, {ConfirmAnswer::No, ConfirmAnswer::Yes}, 2, true},
  };
  for (const CloseCase& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    HeadlessHost& host = session.run.host;
    const bool load = std::string(c.name) != "no world";
    host.Type(load ? "l\rem" : "em");
    if (c.edit) host.Type(edit.away);
    host.Push({HostEvent::Kind::Close, 0});
    host.Type("m");
    host.Push({HostEvent::Kind::Close, 0});
    host.confirmAnswers = {c.answers.begin(), c.answers.end()};
    EXPECT_EQ(session.run.Run(), 0) << c.name;
    EXPECT_EQ(host.confirmed.size(), c.questions) << c.name;
    EXPECT_FALSE(host.DisplayOpen()) << c.name;
    EXPECT_EQ(host.KeysLeft(), c.keptEditing ? 0u : 2u) << c.name;
    if (c.keptEditing) {
      EXPECT_EQ(session.Editor().CursorX, 24) << c.name;
      EXPECT_EQ(host.Title(), std::string(kBare) + " - *l1.sna") << c.name;
    }
  }
}

}  // namespace
}  // namespace tharn
