#include "cli/tiled/map_edits.h"

#include <algorithm>
#include <optional>

#include "cli/tiled/editor_hand.h"
#include "editor/edit_keys.h"
#include "machine/program_exit.h"
#include "world/cell_bytes.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

int X(int i) { return i % kMapColumns + 1; }
int Y(int i) { return i / kMapColumns + 1; }

std::uint8_t CellOf(const EditorHand& hand, int i) { return hand.World().MapGrid[i + 1]; }
std::uint8_t AreaOf(const EditorHand& hand, int i) { return AreaIdOf(hand.World().AreaLayer[i + 1]); }

// A keep or citadel that the map shows on another cell, as the pick-up and
// the drop of "G" move it.
struct Move {
  int from, to;
  bool done = false;
};

// Every cell into the area the map gives it: the area marked with "a" on a
// cell that lies in it, then "b" on each cell. A cell that is the last of an
// area still to be marked waits, so that two areas can trade cells.
void MoveAreas(EditorHand& hand, const MapWorld& map) {
  for (bool progress = true; progress;) {
    progress = false;
    int wanted[kAreaIds] = {}, holding[kAreaIds] = {};
    for (int i = 0; i < kMapCells; ++i) {
      ++holding[AreaOf(hand, i)];
      if (AreaOf(hand, i) != map.areas[static_cast<std::size_t>(i)]) ++wanted[map.areas[static_cast<std::size_t>(i)]];
    }
    for (int area = 0; area < kAreaIds; ++area) {
      if (wanted[area] == 0 || holding[area] == 0) continue;
      int mark = 0;
      while (AreaOf(hand, mark) != area) ++mark;
      if (hand.State().DomainViewOn) hand.Press(X(mark), Y(mark), 'a');
      hand.Press(X(mark), Y(mark), 'a');
      for (int i = 0; i < kMapCells; ++i) {
        const int from = AreaOf(hand, i);
        if (map.areas[static_cast<std::size_t>(i)] != area || from == area) continue;
        if (holding[from] == 1 && wanted[from] > 0) continue;
        hand.Press(X(i), Y(i), 'b');
        --holding[from];
        ++holding[area];
        --wanted[area];
        progress = true;
      }
    }
  }
}

// Each keep or citadel the map shows on a new cell is matched with one of the
// same cell byte that it shows gone, of the same area if there is one.
std::vector<Move> PlanMoves(const EditorHand& hand, const MapWorld& map) {
  std::vector<int> gone;
  for (int i = 0; i < kMapCells; ++i)
    if (IsStronghold(TerrainIndexOf(CellOf(hand, i))) && CellOf(hand, i) != map.cells[static_cast<std::size_t>(i)])
      gone.push_back(i);
  std::vector<Move> moves;
  for (int j = 0; j < kMapCells; ++j) {
    const std::uint8_t want = map.cells[static_cast<std::size_t>(j)];
    if (!IsStronghold(TerrainIndexOf(want)) || CellOf(hand, j) == want) continue;
    auto best = gone.end();
    for (auto it = gone.begin(); it != gone.end(); ++it)
      if (CellOf(hand, *it) == want && (best == gone.end() || AreaOf(hand, *it) == AreaOf(hand, j))) {
        best = it;
        if (AreaOf(hand, *it) == AreaOf(hand, j)) break;
      }
    if (best == gone.end()) continue;
    moves.push_back({*best, j});
    gone.erase(best);
  }
  return moves;
}

// A move waits while its target still holds a stronghold that moves away.
void MoveStrongholds(EditorHand& hand, std::vector<Move>& moves) {
  for (bool progress = true; progress;) {
    progress = false;
    for (Move& move : moves) {
      if (move.done || IsStronghold(TerrainIndexOf(CellOf(hand, move.to)))) continue;
      hand.Get(X(move.from), Y(move.from));
      hand.Get(X(move.to), Y(move.to));
      // A stronghold still in hand goes back where it was.
      if (hand.State().Carrying) hand.Get(X(move.from), Y(move.from));
      move.done = progress = true;
    }
  }
}

std::optional<char> TerrainKeyFor(std::uint8_t code) {
  for (const TerrainKey& key : TerrainKeys)
    if (key.terrainCode == code) return key.key;
  return std::nullopt;
}
std::optional<char> ObjectKeyFor(std::uint8_t code) {
  for (const ObjectKey& key : ObjectKeys)
    if (key.objectCode == code) return key.key;
  return std::nullopt;
}

// A terrain key, which clears the object, then the object key.
void EditCells(EditorHand& hand, const MapWorld& map) {
  for (int i = 0; i < kMapCells; ++i) {
    const std::uint8_t want = map.cells[static_cast<std::size_t>(i)];
    if (CellOf(hand, i) == want) continue;
    if (CellOf(hand, i) % 16 != want % 16)
      if (const auto key = TerrainKeyFor(want % 16)) hand.Press(X(i), Y(i), *key);
    if (CellOf(hand, i) != want && CellOf(hand, i) % 16 == want % 16)
      if (const auto key = ObjectKeyFor(static_cast<std::uint8_t>(want / 16))) hand.Press(X(i), Y(i), *key);
  }
}

bool IsProtected(int i) {
  return std::any_of(ProtectedCells.begin(), ProtectedCells.end(),
                     [i](const CellPosition& cell) { return cell.x == X(i) && cell.y == Y(i); });
}

std::string WithArticle(const std::string& name) {
  return (std::string("AEIOU").find(name[0]) == std::string::npos ? "a " : "an ") + name;
}

// Why the editor left cell i otherwise than the map has it, in the words of
// the editor's own screen where it has them.
std::string WhyNot(const EditorHand& hand, const MapWorld& map, const std::vector<Move>& moves, int i) {
  const WorldImage& carried = map.carried;
  const std::uint8_t want = map.cells[static_cast<std::size_t>(i)], was = carried.MapGrid[i + 1];
  const std::string wantTerrain = TerrainNames[TerrainIndexOf(want) - 1];
  if (AreaOf(hand, i) != map.areas[static_cast<std::size_t>(i)])
    return std::string("it cannot be moved into area ") + AreaNames[map.areas[static_cast<std::size_t>(i)]] +
           " with b: no cell of that area is left to mark it with a.";
  for (const Move& move : moves)
    if (move.to == i || move.from == i) {
      const std::string what = std::string("the ") + TerrainNames[TerrainIndexOf(carried.MapGrid[move.from + 1]) - 1] +
                               " from X = " + std::to_string(X(move.from) - 1) + ", Y = " +
                               std::to_string(Y(move.from) - 1) + " cannot go to X = " +
                               std::to_string(X(move.to) - 1) + ", Y = " + std::to_string(Y(move.to) - 1);
      if (IsProtected(move.from)) return what + ": it stands on a protected cell, which G does not pick up.";
      if (AreaOf(hand, move.from) != AreaOf(hand, move.to))
        return what + ": OUT OF DOMAIN !! A stronghold moves only within its own area.";
      return what + ": a stronghold stands there.";
    }
  if (IsProtected(i)) return "it is a protected cell, which no key changes.";
  if (IsStronghold(TerrainIndexOf(was)))
    return WithArticle(TerrainNames[TerrainIndexOf(was) - 1]) +
           " cannot be edited; G moves it to another cell of its area, but the map shows it on none.";
  if (!TerrainKeyFor(want % 16) && was % 16 != want % 16)
    return "no key makes " + WithArticle(wantTerrain) + (IsStronghold(TerrainIndexOf(want))
                                                  ? "; G moves one only within its area, from where the map shows it gone."
                                                  : ".");
  if (!ObjectKeyFor(static_cast<std::uint8_t>(want / 16)))
    return std::string("no key puts the ") + ObjectNames[want / 16] + " on a cell.";
  return "the editor's keys do not make it " + wantTerrain + " with " + ObjectNames[want / 16] + ".";
}

}  // namespace

bool ApplyMapEdits(FileService& files, const MapWorld& map, WorldImage& world, std::string& reason) {
  EditorHand hand(files, map.carried);
  std::vector<Move> moves;
  try {
    MoveAreas(hand, map);
    moves = PlanMoves(hand, map);
    MoveStrongholds(hand, moves);
    EditCells(hand, map);
  } catch (const ProgramExit&) {
    // The editor ended on its own, as it does when it runs out of memory.
    reason = "The editor stopped while it made the map's changes.";
    return false;
  }
  for (int i = 0; i < kMapCells; ++i)
    if (CellOf(hand, i) != map.cells[static_cast<std::size_t>(i)] ||
        AreaOf(hand, i) != map.areas[static_cast<std::size_t>(i)]) {
      reason = "Cell " + PanelCell(map.carried, X(i), Y(i)) + ": " + WhyNot(hand, map, moves, i);
      return false;
    }
  world = hand.World();
  return true;
}

}  // namespace tharn
