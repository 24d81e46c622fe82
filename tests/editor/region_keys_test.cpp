// The region keys through the whole headless program. Each script runs two
// ways: with the region keys, and with the plain key passes they stand for,
// which this test types itself from what the keys are to do (the walks by the
// arrow keys, then on each cell of a paste its terrain key and its object
// key, on each cell of a fill the paint key, on each cell of a cut "u").
// Both must leave the same world, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "support/editor_session.h"
#include "support/memory_file_service.h"
#include "support/screen_checks.h"
#include "world/cell_bytes.h"
#include "world/edit_keys.h"
#include "world/formats/demo_world.h"
#include "world/formats/sna_format.h"

namespace tharn {
namespace {

using testing::CellAt;
using testing::EditorSession;
using testing::MovesBetween;
using testing::MovesFromStart;
using testing::SetCell;

constexpr std::uint8_t kF3 = 61, kF4 = 62, kF6 = 64;
constexpr std::uint8_t kCopy = 3, kCut = 24, kPaste = 22;

// The keep world, with a patch of every terrain and object at x 2..16, y
// 2..12 (Citadels, Keeps and Armies among them, and the Ice crown and Moon
// ring), and a stretch of Lake round the protected start cell (22, 37).
void BuildRegionWorld(WorldImage& world) {
  testing::BuildKeepWorld(world);
  for (int y = 2; y <= 12; ++y)
    for (int x = 2; x <= 16; ++x)
      SetCell(world, x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 16 | ((x + 2 * y) % 16) << 4));
  for (const auto& [x, y] : {std::pair{21, 37}, {22, 37}, {23, 37}, {22, 36}, {22, 35}, {24, 37}})
    SetCell(world, x, y, 0x09);
  SetCell(world, 23, 36, 0x19);  // a Lake with Wolves: objects play no part in a stretch
  SetCell(world, 30, 30, 0x1E);  // an Army with Wolves
}

// The world "two.sna" holds, for a paste into another world after "L": the
// plain world with Forest along row 40 and a Citadel at (31, 41).
std::vector<std::uint8_t> SecondWorld() {
  WorldImage world;
  world.InitWorldImage();
  testing::BuildPlainWorld(world);
  for (int x = 25; x <= 40; ++x) SetCell(world, x, 40, 0x02);
  SetCell(world, 31, 41, 0x01);
  world.AssembleBlockOne();
  std::vector<std::uint8_t> snapshot = MakeDemoSnapshot();
  std::copy_n(world.TransferBlock.Data(), kBlockOneBytes, snapshot.begin() + kSnaBlockOneOffset);
  std::copy_n(world.AreaLayer.Data(), kAreaBytes, snapshot.begin() + kSnaBlockOneOffset + kBlockOneBytes);
  return snapshot;
}

// The region world in the editor, with "two.sna" among its files.
struct RegionSession {
  RegionSession() { files.Write("two.sna", SecondWorld()); }
  testing::MemoryFileService files;
  EditorSession session{BuildRegionWorld, files};
};

struct Outcome {
  std::vector<std::uint8_t> map, areas, records;
  int cursorX = 0, cursorY = 0;
  std::size_t undoSteps = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(EditorSession& session) {
  const WorldImage& world = session.World();
  return {{world.MapGrid.Data(), world.MapGrid.Data() + kMapCells},
          {world.AreaLayer.Data(), world.AreaLayer.Data() + kAreaBytes},
          {world.RecordBlock.Data(), world.RecordBlock.Data() + kBlockOneBytes},
          session.State().CursorX,
          session.State().CursorY,
          session.run.program->history().UndoSteps()};
}

std::vector<HostEvent> EventsOf(const std::string& script) {
  std::vector<HostEvent> events;
  std::string error;
  EXPECT_TRUE(KeyScriptEvents(script, events, error)) << script << ": " << error;
  return events;
}

Outcome WithRegionKeys(const std::string& script) {
  RegionSession run;
  EditorSession& session = run.session;
  session.Script(script);
  EXPECT_EQ(session.Run(), 0) << script;
  return OutcomeOf(session);
}

bool IsPaintKey(std::uint8_t key) {
  return std::any_of(TerrainKeys.begin(), TerrainKeys.end(), [key](const TerrainKey& t) { return t.key == key; }) ||
         std::any_of(ObjectKeys.begin(), ObjectKeys.end(), [key](const ObjectKey& o) { return o.key == key; });
}
std::optional<char> TerrainKeyOf(int terrainCode) {
  for (const TerrainKey& t : TerrainKeys)
    if (t.terrainCode == terrainCode) return t.key;
  return std::nullopt;
}
std::optional<char> ObjectKeyOf(int objectCode) {
  for (const ObjectKey& o : ObjectKeys)
    if (o.objectCode == objectCode) return o.key;
  return std::nullopt;
}

// Types what the region keys stand for, with the program's own keys, as the
// program waits: each region key of the script becomes the plain keys it
// means, worked out from the world and the cursor as they then stand.
class PlainTyping {
 public:
  explicit PlainTyping(EditorSession& session, const std::string& script)
      : session_(session), events_(EventsOf(script)) {}

  // At a wait with nothing left to read: the next key of the script, or
  // what it stands for.
  void Next() {
    HeadlessHost& host = session_.run.host;
    while (host.KeysLeft() == 0 && next_ < events_.size()) {
      const HostEvent event = events_[next_++];
      if (!Stand(event)) host.Push(event);
    }
  }

 private:
  struct Cell {
    int x, y;
  };

  bool Scan(const HostEvent& e, std::uint8_t code) const { return e.kind == HostEvent::Kind::Scan && e.code == code; }
  bool Char(const HostEvent& e, std::uint8_t code) const { return e.kind == HostEvent::Kind::Char && e.code == code; }

  // True when `event` was a region key, its keys pushed in its place.
  bool Stand(const HostEvent& event) {
    const EditorState& state = session_.State();
    if (event.kind == HostEvent::Kind::Char && IsPaintKey(event.code)) paintKey_ = static_cast<char>(event.code);
    if (Char(event, 27)) mark_.reset();
    x_ = state.CursorX;
    y_ = state.CursorY;
    if (Scan(event, kF3)) {
      if (mark_) mark_.reset();
      else mark_ = Cell{x_, y_};
      return true;
    }
    if (Scan(event, kF6)) {
      if (width_ > 0) turn_ = (turn_ + 1) % 4;
      return true;
    }
    if (Char(event, kCopy)) {
      Copy();
      return true;
    }
    if (!Scan(event, kF4) && !Char(event, kCut) && !Char(event, kPaste)) return false;
    if (state.Carrying) return true;
    const int startX = x_, startY = y_;
    if (Char(event, kCut) && mark_) {
      const std::vector<Cell> block = Marked();
      Copy();
      for (const Cell& cell : block) TypeAt(cell, 'u');
    } else if (Char(event, kPaste)) {
      Paste();
    } else if (Scan(event, kF4) && paintKey_) {
      for (const Cell& cell : mark_ ? Marked() : Stretch()) TypeAt(cell, *paintKey_);
    }
    Walk({startX, startY});
    return true;
  }

  std::uint8_t WorldCell(int x, int y) { return CellAt(session_.World(), x, y); }

  // The block between the mark and the cursor, in row order.
  std::vector<Cell> Marked() const {
    std::vector<Cell> cells;
    for (int y = std::min(mark_->y, y_); y <= std::max(mark_->y, y_); ++y)
      for (int x = std::min(mark_->x, x_); x <= std::max(mark_->x, x_); ++x) cells.push_back({x, y});
    return cells;
  }

  void Copy() {
    if (!mark_) return;
    const int left = std::min(mark_->x, x_), top = std::min(mark_->y, y_);
    width_ = std::abs(mark_->x - x_) + 1;
    height_ = std::abs(mark_->y - y_) + 1;
    clipboard_.clear();
    for (int y = top; y < top + height_; ++y)
      for (int x = left; x < left + width_; ++x) clipboard_.push_back(WorldCell(x, y));
    turn_ = 0;
    mark_.reset();
  }

  // Row by row from the top left; each cell that differs gets its terrain's
  // key when the terrain differs, then its object's key when the object
  // still differs. A terrain that no key makes leaves the cell alone.
  void Paste() {
    const int left = x_, top = y_;
    for (int row = 0; row < height_ && top + row <= kMapRows; ++row)
      for (int column = 0; column < width_ && left + column <= kMapColumns; ++column) {
        const int fromX = turn_ & 1 ? width_ - 1 - column : column;
        const int fromY = turn_ & 2 ? height_ - 1 - row : row;
        const std::uint8_t want = clipboard_[static_cast<std::size_t>(fromY * width_ + fromX)];
        const Cell cell{left + column, top + row};
        const std::uint8_t now = WorldCell(cell.x, cell.y);
        if (now == want) continue;
        if (now % 16 != want % 16) {
          // A Citadel, a Keep or an Army types nothing at all.
          const auto key = TerrainKeyOf(want % 16);
          if (!key) continue;
          TypeAt(cell, *key);
          if (want / 16 == 0) continue;
        }
        if (const auto key = ObjectKeyOf(want / 16)) TypeAt(cell, *key);
      }
  }

  // The cells of the cursor cell's terrain joined to it side by side, in
  // row order.
  std::vector<Cell> Stretch() {
    const int terrain = WorldCell(x_, y_) % 16;
    std::vector<bool> in(kMapCells + 1, false);
    std::vector<Cell> todo{{x_, y_}};
    in[CellIndex(x_, y_)] = true;
    while (!todo.empty()) {
      const Cell c = todo.back();
      todo.pop_back();
      for (const Cell n : {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) {
        if (n.x < 1 || n.x > kMapColumns || n.y < 1 || n.y > kMapRows || in[CellIndex(n.x, n.y)]) continue;
        if (WorldCell(n.x, n.y) % 16 != terrain) continue;
        in[CellIndex(n.x, n.y)] = true;
        todo.push_back(n);
      }
    }
    std::vector<Cell> cells;
    for (int i = 1; i <= kMapCells; ++i)
      if (in[i]) cells.push_back({(i - 1) % kMapColumns + 1, (i - 1) / kMapColumns + 1});
    return cells;
  }

  // The arrows from where the cursor is, without going round the edges.
  void Walk(const Cell& to) {
    HeadlessHost& host = session_.run.host;
    for (; x_ < to.x; ++x_) host.Press(77);
    for (; x_ > to.x; --x_) host.Press(75);
    for (; y_ < to.y; ++y_) host.Press(80);
    for (; y_ > to.y; --y_) host.Press(72);
  }
  // "k" moves the cursor left as well.
  void TypeAt(const Cell& cell, char key) {
    Walk(cell);
    session_.run.host.Type(std::string(1, key));
    if (key == 'k') x_ = x_ == 1 ? kMapColumns : x_ - 1;
  }

  EditorSession& session_;
  std::vector<HostEvent> events_;
  std::size_t next_ = 0;
  int x_ = 0, y_ = 0;  // where the cursor is once the keys pushed so far are read
  std::optional<Cell> mark_;
  std::optional<char> paintKey_;
  std::vector<std::uint8_t> clipboard_;
  int width_ = 0, height_ = 0, turn_ = 0;  // turn: bit 0 left to right, bit 1 top to bottom
};

Outcome WithPlainKeys(const std::string& script) {
  RegionSession run;
  EditorSession& session = run.session;
  PlainTyping typing(session, script);
  session.watcher = [&](int, const Page&) { typing.Next(); };
  EXPECT_EQ(session.Run(), 0) << script;
  return OutcomeOf(session);
}

// `count` presses of a named key.
std::string Times(int count, const std::string& key) {
  std::string keys;
  for (int k = 0; k < count; ++k) keys += "{" + key + "}";
  return keys;
}

struct RegionCase {
  const char* name;
  std::string script;
  // The script without the region keys that undo took back; empty: the same
  // script, its region keys typed as plain keys.
  std::string plain{};
};

std::string From(int x, int y, int toX, int toY) { return MovesBetween(x, y, toX, toY); }

// The cells where two maps differ, as "(x, y) 0x12 / 0x0F", the first few.
std::string Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::string cells;
  int shown = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size() && shown < 6; ++i)
    if (a[i] != b[i]) {
      char line[48];
      std::snprintf(line, sizeof line, " (%d, %d) 0x%02X / 0x%02X", static_cast<int>(i % kMapColumns) + 1,
                    static_cast<int>(i / kMapColumns) + 1, a[i], b[i]);
      cells += line;
      ++shown;
    }
  return cells;
}

// Region scripts and their plain keys, table by table.
void ExpectSameWorlds(const std::vector<RegionCase>& cases) {
  for (const RegionCase& c : cases) {
    const Outcome region = WithRegionKeys(c.script);
    const Outcome plain = WithPlainKeys(c.plain.empty() ? c.script : c.plain);
    EXPECT_TRUE(region.map == plain.map) << c.name << ": the keys' cell / the plain keys' cell:"
                                         << Differences(region.map, plain.map);
    EXPECT_TRUE(region.areas == plain.areas) << c.name;
    EXPECT_TRUE(region.records == plain.records) << c.name;
    EXPECT_EQ(region.cursorX, plain.cursorX) << c.name;
    EXPECT_EQ(region.cursorY, plain.cursorY) << c.name;
  }
}

// The patch, copied from (2, 2) to (16, 12).
const std::string kCopyPatch = MovesFromStart(2, 2) + "{F3}" + From(2, 2, 16, 12) + "{Ctrl+c}";

TEST(RegionKeys, PastesLeaveTheWorldOfTheirPlainKeys) {
  ExpectSameWorlds({
      {"a paste on plains", kCopyPatch + From(16, 12, 30, 40) + "{Ctrl+v}"},
      {"a paste over protected cells, the start cell among them", kCopyPatch + From(16, 12, 20, 30) + "{Ctrl+v}"},
      {"a paste over a keep", kCopyPatch + From(16, 12, 35, 15) + "{Ctrl+v}"},
      {"a paste cut at the right and bottom edges", kCopyPatch + From(16, 12, 55, 55) + "{Ctrl+v}"},
      {"a paste on the bottom right cell", kCopyPatch + From(16, 12, 64, 61) + "{Ctrl+v}"},
      {"a paste onto itself", kCopyPatch + From(16, 12, 2, 2) + "{Ctrl+v}"},
      {"a paste overlapping its own block", kCopyPatch + From(16, 12, 5, 4) + "{Ctrl+v}"},
      {"two pastes of one copy", kCopyPatch + From(16, 12, 30, 40) + "{Ctrl+v}" + From(30, 40, 45, 45) + "{Ctrl+v}"},
      {"a paste without a copy does nothing", "{Ctrl+v}M{Ctrl+v}"},
      {"the cursor stays and goes on from its cell", kCopyPatch + From(16, 12, 30, 40) + "{Ctrl+v}Md"},
  });
}

TEST(RegionKeys, MarksAtEveryEdgeCopyTheirBlocks) {
  ExpectSameWorlds({
      {"the top left corner", MovesFromStart(1, 1) + "{F3}MMPP{Ctrl+c}" + From(3, 3, 30, 40) + "{Ctrl+v}"},
      {"the top right corner, marked leftwards",
       MovesFromStart(64, 1) + "{F3}KKKP{Ctrl+c}" + From(61, 2, 30, 40) + "{Ctrl+v}"},
      {"the bottom left corner, marked upwards",
       MovesFromStart(1, 61) + "{F3}HHHM{Ctrl+c}" + From(2, 58, 30, 40) + "{Ctrl+v}"},
      {"the bottom right corner", MovesFromStart(60, 58) + "{F3}" + From(60, 58, 64, 61) + "{Ctrl+c}" +
                                      From(64, 61, 2, 2) + "{Ctrl+v}"},
      {"a mark that follows the cursor round the left edge spans the row",
       MovesFromStart(1, 5) + "{F3}K{Ctrl+c}" + From(64, 5, 3, 3) + "{Ctrl+v}"},
      {"a mark taken back by a second F3 copies nothing", MovesFromStart(1, 1) + "{F3}MM{F3}{Ctrl+c}{Ctrl+v}"},
      {"the whole map, pasted one cell down and right",
       MovesFromStart(1, 1) + "{F3}" + From(1, 1, 64, 61) + "{Ctrl+c}" + From(64, 61, 2, 2) + "{Ctrl+v}"},
  });
}

// In the patch: (6, 12) an Army with the Ice crown, (8, 2) an Army with the
// Wolf slayer, (10, 2) and (11, 2) a Lith with the Ice crown and a Henge
// with the Moon ring, (10, 11) a Keep, (2, 3) a Keep with Shadows of death,
// (13, 2) a Citadel with Wolves.
TEST(RegionKeys, AClipboardsArmiesKeepsAndObjectsWithoutKeysAreNotTyped) {
  const auto copyOne = [](int x, int y, int width) {
    return MovesFromStart(x, y) + "{F3}" + Times(width - 1, "Right") + "{Ctrl+c}" + From(x + width - 1, y, 40, 40) +
           "{Ctrl+v}";
  };
  ExpectSameWorlds({
      {"an Army with the Ice crown onto Plains", copyOne(6, 12, 1)},
      {"an Army with the Wolf slayer onto Plains", copyOne(8, 2, 1)},
      {"the Ice crown and the Moon ring on terrains with keys", copyOne(10, 2, 2)},
      {"a Keep onto Plains", copyOne(10, 11, 1)},
      {"a Keep with an object onto Plains", copyOne(2, 3, 1)},
      {"a Citadel with Wolves onto Plains", copyOne(13, 2, 1)},
      {"a Keep onto the Army with Wolves",
       MovesFromStart(10, 11) + "{F3}{Ctrl+c}" + From(10, 11, 30, 30) + "{Ctrl+v}"},
      {"the patch onto the Army with Wolves", kCopyPatch + From(16, 12, 25, 25) + "{Ctrl+v}"},
  });
}

TEST(RegionKeys, FillsTypeThePaintKeyOnTheMarkOrTheStretch) {
  ExpectSameWorlds({
      {"a terrain key on a mark, objects cleared, 14 and 15 too",
       MovesFromStart(40, 40) + "e" + From(40, 40, 2, 2) + "{F3}" + From(2, 2, 12, 9) + "{F4}"},
      {"an object key on a mark", MovesFromStart(40, 40) + "3" + From(40, 40, 4, 4) + "{F3}" + From(4, 4, 14, 12) + "{F4}"},
      {"k on a mark moves the cursor left on each cell",
       MovesFromStart(40, 40) + "k" + From(39, 40, 5, 5) + "{F3}" + From(5, 5, 9, 8) + "{F4}"},
      {"the stretch of Lake round the protected start cell", "d{F4}"},
      {"the stretch of Plains, nearly the whole map", MovesFromStart(40, 40) + "n{Right}{F4}"},
      // Joined with append: GCC 12's -O3 takes "t" + a string for an overlap.
      {"a stretch of one cell in the patch", std::string("t").append(MovesFromStart(2, 2)).append("{F4}")},
      {"F4 before any paint key does nothing", "{F4}" + MovesFromStart(2, 2) + "{F3}MM{F4}"},
      {"keys a paste typed are no paint key",
       "o" + kCopyPatch + From(16, 12, 30, 40) + "{Ctrl+v}" + MovesBetween(30, 40, 22, 37) + "{F4}"},
      {"a cut types u on the mark", MovesFromStart(2, 2) + "{F3}" + From(2, 2, 10, 9) + "{Ctrl+x}"},
      {"a cut then its paste elsewhere",
       MovesFromStart(2, 2) + "{F3}" + From(2, 2, 10, 9) + "{Ctrl+x}" + From(10, 9, 30, 40) + "{Ctrl+v}"},
  });
}

TEST(RegionKeys, EachTurnOfF6PastesMirrored) {
  const std::string paste = From(16, 12, 30, 40) + "{Ctrl+v}";
  ExpectSameWorlds({
      {"left to right", kCopyPatch + "{F6}" + paste},
      {"top to bottom", kCopyPatch + "{F6}{F6}" + paste},
      {"both", kCopyPatch + "{F6}{F6}{F6}" + paste},
      {"back as copied", kCopyPatch + "{F6}{F6}{F6}{F6}" + paste},
      {"a new copy is as copied", kCopyPatch + "{F6}" + From(16, 12, 2, 2) + "{F3}" + From(2, 2, 16, 12) +
                                      "{Ctrl+c}" + paste},
      {"F6 with an empty clipboard does nothing", "{F6}" + kCopyPatch + paste},
  });
}

// The clipboard outlives the editor run and the load of another world; the
// mark does not.
TEST(RegionKeys, ACopyFromOneWorldPastesIntoAnother) {
  const std::string load = "{Esc}ltwo{Enter}E";
  ExpectSameWorlds({
      {"the patch into another world", kCopyPatch + load + MovesFromStart(28, 36) + "{Ctrl+v}"},
      {"turned after the load", kCopyPatch + load + "{F6}{F6}{F6}" + MovesFromStart(28, 36) + "{Ctrl+v}"},
      {"a mark left standing is gone after the load", MovesFromStart(2, 2) + "{F3}MM" + load + "{Ctrl+c}{Ctrl+v}"},
  });
  RegionSession run;
  run.session.Script(kCopyPatch + load + MovesFromStart(28, 36) + "{Ctrl+v}");
  ASSERT_EQ(run.session.Run(), 0);
  EXPECT_EQ(CellAt(run.session.World(), 31, 41), 0x01) << "the other world's Citadel stays";
  EXPECT_EQ(CellAt(run.session.World(), 28, 36), 0x64) << "the patch's (2, 2): a Tower with a Shelter";
}

TEST(RegionKeys, EachIsOneUndoStep) {
  const std::string paste = kCopyPatch + From(16, 12, 30, 40);
  const std::string fill = MovesFromStart(40, 40) + "e" + From(40, 40, 2, 2) + "{F3}" + From(2, 2, 12, 9);
  const std::string cut = MovesFromStart(2, 2) + "{F3}" + From(2, 2, 10, 9);
  ExpectSameWorlds({
      {"a paste undone", paste + "{Ctrl+v}{Ctrl+z}", paste},
      {"a paste undone and redone", paste + "{Ctrl+v}{Ctrl+z}{Ctrl+y}", paste + "{Ctrl+v}"},
      {"a fill undone", fill + "{F4}{Ctrl+z}", fill},
      {"a fill undone and redone", fill + "{F4}{Ctrl+z}{Ctrl+y}", fill + "{F4}"},
      {"a stretch filled, undone", "d{F4}{Ctrl+z}", "d"},
      {"a cut undone", cut + "{Ctrl+x}{Ctrl+z}", cut},
      {"a cut undone keeps the copy", cut + "{Ctrl+x}{Ctrl+z}" + From(10, 9, 30, 40) + "{Ctrl+v}",
       cut + "{Ctrl+c}" + From(10, 9, 30, 40) + "{Ctrl+v}"},
      {"a cut undone and redone", cut + "{Ctrl+x}{Ctrl+z}{Ctrl+y}", cut + "{Ctrl+x}"},
      {"two pastes, the second undone", paste + "{Ctrl+v}M{Ctrl+v}{Ctrl+z}", paste + "{Ctrl+v}M"},
  });
  // One step each, and none for F3, Ctrl+C and F6.
  EXPECT_EQ(WithRegionKeys(paste + "{F6}{Ctrl+v}").undoSteps, 1u);
  EXPECT_EQ(WithRegionKeys(fill + "{F4}").undoSteps, 2u);  // the "e" and the fill
  EXPECT_EQ(WithRegionKeys(cut + "{Ctrl+x}").undoSteps, 1u);
  EXPECT_EQ(WithRegionKeys(kCopyPatch + "{F6}{F3}{F3}").undoSteps, 0u);
}

TEST(RegionKeys, CellKeysWaitForACarryToEnd) {
  const std::string toKeep = MovesFromStart(testing::kKeepX, testing::kKeepY);
  const std::string copied = MovesFromStart(2, 2) + "{F3}MM{Ctrl+c}e" + MovesBetween(4, 2, 22, 37);
  ExpectSameWorlds({
      {"Ctrl+V, F4 and Ctrl+X during a carry", copied + toKeep + "GK{Ctrl+v}{F4}{F3}K{Ctrl+x}G",
       copied + toKeep + "GK{F3}KG"},
      {"F3, Ctrl+C and F6 during a carry", toKeep + "G{F3}K{Ctrl+c}{F6}G{Ctrl+v}"},
  });
}

// (10, 11) a Keep, (11, 11) an Army with Wolves, (12, 11) a Village with
// Dragons, pasted on the Lake at (21, 37) and the protected start cell
// beside it.
const std::string kThreeCopied = MovesFromStart(10, 11) + "{F3}MM{Ctrl+c}" + From(12, 11, 21, 37);

TEST(RegionKeys, WhatAPasteKeptStandsUntilTheNextKey) {
  EditorSession session(BuildRegionWorld);
  session.Script(kThreeCopied + "{Ctrl+v}M");
  Page pasted{};
  std::string pastedTitle;
  const int pasteWait = static_cast<int>(EventsOf(kThreeCopied + "{Ctrl+v}").size()) + 1;
  session.watcher = [&](int handed, const Page& shown) {
    if (handed == pasteWait) {
      pasted = shown;
      pastedTitle = session.run.host.Title();
    }
  };
  ASSERT_EQ(session.Run(), 0);
  EXPECT_TRUE(testing::TextShown(pasted, 340, 459, "2 CELLS KEPT", 13));
  EXPECT_EQ(pastedTitle, "MAP EDITOR FOR THARNWOLD - 2 cells kept: 1 protected; no key for 1 Keep");
  EXPECT_EQ(CellAt(session.World(), 23, 37), 0x25);
  EXPECT_EQ(CellAt(session.World(), 21, 37), 0x09);
  // The village is drawn at once, and the cursor stayed on (21, 37) until "M".
  EXPECT_TRUE(testing::ImageAt(pasted, 7 * 23 - 7, 7 * 37 - 7, session.run.program->tiles().TileImage(6)));
  EXPECT_EQ(testing::PixelOf(pasted, 7 * 21 - 7, 7 * 37 - 7), 13) << "the cursor's outer frame";
  // The next key took the message and the note away.
  for (int y = 459; y < 468; ++y)
    for (int x = 340; x < 340 + 8 * 12; ++x) ASSERT_EQ(session.Pixel(x, y), 0) << x << ", " << y;
  EXPECT_EQ(session.run.host.Title(), "MAP EDITOR FOR THARNWOLD");
}

// A snow hall's key moves the cursor too, which the original leaves drawn
// with its old tile: a region draws each of its cells as it now is.
TEST(RegionKeys, EveryCellAFillChangedShowsItsNewTile) {
  EditorSession session(BuildRegionWorld);
  session.Script(MovesFromStart(40, 40) + "k" + From(39, 40, 2, 2) + "{F3}" + From(2, 2, 16, 12) + "{F4}");
  ASSERT_EQ(session.Run(), 0);
  const Page& screen = session.Screen();
  for (int y = 2; y <= 12; ++y)
    for (int x = 2; x <= 16; ++x) {
      if (x == 16 && y == 12) continue;  // the cursor's cell
      const int terrain = TerrainIndexOf(CellAt(session.World(), x, y));
      ASSERT_TRUE(testing::ImageAt(screen, 7 * x - 7, 7 * y - 7, session.run.program->tiles().TileImage(terrain)))
          << x << ", " << y;
    }
  EXPECT_EQ(CellAt(session.World(), 3, 3), 0x08) << "a cell of the patch became a snow hall";
}

// The mark lies in the layer over the screen: page 0 stays as a script with
// F1 (which does nothing) in place of each F3 leaves it.
TEST(RegionKeys, TheMarkIsSeenOverThePictureAndNeverInIt) {
  const std::string script = MovesFromStart(5, 5) + "#" + From(5, 5, 13, 11);
  const auto run = [&](const std::string& f) {
    EditorSession session(BuildRegionWorld);
    std::string s = script;
    s.replace(s.find('#'), 1, f);
    session.Script(s);
    EXPECT_EQ(session.Run(), 0);
    return std::pair{session.Screen(), session.run.host.Shown()};
  };
  const auto [marked, markedSeen] = run("{F3}");
  const auto [plain, plainSeen] = run("{F1}");
  EXPECT_TRUE(marked == plain) << "the picture the editor draws";
  EXPECT_TRUE(plainSeen == plain);
  // The outline's dashes on the block's border, the cursor's cell left whole;
  // the size below the block, from its left edge.
  EXPECT_EQ(testing::PixelOf(markedSeen, 7 * 5 - 7, 7 * 5 - 7), 10);
  EXPECT_EQ(testing::PixelOf(markedSeen, 7 * 5 - 5, 7 * 5 - 7), 0);
  EXPECT_EQ(testing::PixelOf(markedSeen, 7 * 13 - 1, 7 * 11 - 1), testing::PixelOf(plain, 7 * 13 - 1, 7 * 11 - 1));
  EXPECT_TRUE(testing::TextShown(markedSeen, 7 * 5 - 6, 7 * 11 + 1, "9 x 7", 10));
  // A second F3, Esc or a copy takes it away.
  for (const char* after : {"{F3}", "{Ctrl+c}", "{Esc}E"}) {
    EditorSession session(BuildRegionWorld);
    session.Script(MovesFromStart(5, 5) + "{F3}" + From(5, 5, 13, 11) + after);
    ASSERT_EQ(session.Run(), 0);
    EXPECT_TRUE(session.run.host.Shown() == session.Screen()) << after;
    EXPECT_FALSE(session.State().Mark) << after;
  }
}

// Keys that give the same codes as the region keys keep doing what they did:
// a typed "=", ">" or "@", Alt+O and Alt+U, Ctrl+C's neighbours and Shift+F3
// nothing, as F1; Alt+F3 and Ctrl+F4 act as the letters they give.
TEST(RegionKeys, KeysOfTheSameCodesKeepTheirMeaning) {
  struct Same {
    const char* key;
    const char* as;
  };
  const Same cases[] = {
      {"=", "{F1}"},         {">", "{F1}"},        {"@", "{F1}"},          {"{Alt+O}", "{F1}"},
      {"{Alt+U}", "{F1}"},   {"{Ctrl+b}", "{F1}"}, {"{Ctrl+d}", "{F1}"},  {"{Ctrl+w}", "{F1}"},
      {"{Shift+F3}", "{F1}"}, {"{Shift+F4}", "{F1}"}, {"{Shift+F6}", "{F1}"}, {"{Alt+F3}", "j"},
      {"{Ctrl+F4}", "a"},    {"{Alt+F4}", "k"},
  };
  // A mark and a clipboard stand, and "e" is the paint key, so that a region
  // key would show.
  const std::string before = kCopyPatch + "e" + From(16, 12, 30, 30) + "{F3}MP";
  for (const Same& c : cases) {
    const auto run = [&](const std::string& key) {
      EditorSession session(BuildRegionWorld);
      session.Script(before + key + "M" + key);
      EXPECT_EQ(session.Run(), 0);
      return std::pair{OutcomeOf(session), session.run.host.Shown()};
    };
    const auto [keyOutcome, keySeen] = run(c.key);
    const auto [asOutcome, asSeen] = run(c.as);
    EXPECT_TRUE(keyOutcome == asOutcome) << c.key;
    EXPECT_TRUE(keySeen == asSeen) << c.key;
  }
}

}  // namespace
}  // namespace tharn
