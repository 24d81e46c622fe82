#include "editor/cell_plan.h"

#include <algorithm>

#include "editor/cursor_walk.h"
#include "editor/editor.h"
#include "session/world_history.h"

namespace tharn {

namespace {

int X(int i) { return i % kMapColumns + 1; }
int Y(int i) { return i / kMapColumns + 1; }
int IndexOf(const CellPosition& cell) { return CellIndex(cell.x, cell.y) - 1; }
bool OnMap(const CellPosition& cell) {
  return cell.x >= 1 && cell.x <= kMapColumns && cell.y >= 1 && cell.y <= kMapRows;
}
CellPosition PositionOf(int i) { return {static_cast<std::int16_t>(X(i)), static_cast<std::int16_t>(Y(i))}; }

constexpr char kMarkArea = 'a', kAssignArea = 'b', kGet = 'G';

// One run of a plan: the wishes laid out by cell (index - 1), and the keys
// typed a cell at a time, each batch planned from where the last one left
// the cursor and the world.
class PlanRun {
 public:
  PlanRun(Editor& editor, const CellPlan& plan);
  PlanReport Run();

 private:
  struct Move {
    StrongholdMove cells;
    std::uint8_t carried = 0;  // the stronghold's cell byte when its turn came
    bool tried = false;
    bool moved = false;
  };

  std::uint8_t Cell(int i) const { return editor_.world().MapGrid[i + 1]; }
  std::uint8_t Area(int i) const { return AreaIdOf(editor_.world().AreaLayer[i + 1]); }
  int CursorX() const { return editor_.state().CursorX; }
  int CursorY() const { return editor_.state().CursorY; }
  // The arrows from the cursor to cell i, then `key`, typed.
  void Type(int i, char key);

  void MoveAreas();
  void MoveStrongholds();
  void EditCells();
  // The domain view turned back to `on`, marking `marked`, and the cursor
  // walked back to (x, y).
  void EndAsBegun(bool on, std::uint8_t marked, int x, int y);
  PlanReport Report(const std::vector<std::uint8_t>& before) const;
  const Move* FailedMoveAt(int i) const;

  Editor& editor_;
  bool endAsBegun_;
  std::vector<std::optional<std::uint8_t>> cells_, areas_;
  std::vector<Move> moves_;
  std::vector<HostEvent> keys_;  // reused for each batch
};

PlanRun::PlanRun(Editor& editor, const CellPlan& plan)
    : editor_(editor), endAsBegun_(plan.endAsBegun), cells_(kMapCells), areas_(kMapCells) {
  for (const CellWish& wish : plan.cells) {
    if (!OnMap(wish.at)) continue;
    const int i = IndexOf(wish.at);
    if (wish.cell) cells_[static_cast<std::size_t>(i)] = wish.cell;
    if (wish.area && *wish.area < kAreaIds) areas_[static_cast<std::size_t>(i)] = wish.area;
  }
  for (const StrongholdMove& move : plan.moves) {
    if (!OnMap(move.from) || !OnMap(move.to)) continue;
    moves_.push_back({move});
    std::optional<std::uint8_t>& target = cells_[static_cast<std::size_t>(IndexOf(move.to))];
    if (!target) target = Cell(IndexOf(move.from));
  }
}

void PlanRun::Type(int i, char key) {
  keys_.clear();
  AppendWalk(CursorX(), CursorY(), X(i), Y(i), keys_);
  keys_.push_back({HostEvent::Kind::Char, static_cast<std::uint8_t>(key)});
  editor_.RunKeys(keys_);
}

// With the wanted area already marked, "a" would only unmark it.
void PlanRun::MoveAreas() {
  for (bool progress = true; progress;) {
    progress = false;
    int wanted[kAreaIds] = {}, holding[kAreaIds] = {};
    for (int i = 0; i < kMapCells; ++i) {
      ++holding[Area(i)];
      if (const auto& want = areas_[static_cast<std::size_t>(i)]; want && Area(i) != *want) ++wanted[*want];
    }
    for (int area = 0; area < kAreaIds; ++area) {
      if (wanted[area] == 0 || holding[area] == 0) continue;
      const EditorState& state = editor_.state();
      if (!state.DomainViewOn || state.MarkedArea != area) {
        if (state.DomainViewOn) Type(CellIndex(CursorX(), CursorY()) - 1, kMarkArea);
        int mark = 0;
        while (Area(mark) != area) ++mark;
        Type(mark, kMarkArea);
      }
      for (int i = 0; i < kMapCells; ++i) {
        const auto& want = areas_[static_cast<std::size_t>(i)];
        const int from = Area(i);
        if (!want || *want != area || from == area) continue;
        if (holding[from] == 1 && wanted[from] > 0) continue;
        Type(i, kAssignArea);
        --holding[from];
        ++holding[area];
        --wanted[area];
        progress = true;
      }
    }
  }
}

// The pick-up reads the next key in its own pass: the 0 of the first arrow
// towards the target, whose scan code then moves the cursor as usual. A
// refused drop shows its message, which the plan does not wait on.
void PlanRun::MoveStrongholds() {
  for (bool progress = true; progress;) {
    progress = false;
    for (Move& move : moves_) {
      const int from = IndexOf(move.cells.from), to = IndexOf(move.cells.to);
      if (move.tried || IsStronghold(TerrainIndexOf(Cell(to)))) continue;
      move.tried = progress = true;
      move.carried = Cell(from);
      keys_.clear();
      AppendWalk(CursorX(), CursorY(), X(from), Y(from), keys_);
      keys_.push_back({HostEvent::Kind::Char, static_cast<std::uint8_t>(kGet)});
      AppendWalk(X(from), Y(from), X(to), Y(to), keys_);
      keys_.push_back({HostEvent::Kind::Char, static_cast<std::uint8_t>(kGet)});
      editor_.RunKeys(keys_);
      // Still in hand: put down where it was.
      if (editor_.state().Carrying) Type(from, kGet);
      move.moved = from != to && Cell(from) != move.carried;
    }
  }
}

void PlanRun::EditCells() {
  for (int i = 0; i < kMapCells; ++i) {
    const auto& want = cells_[static_cast<std::size_t>(i)];
    if (!want || Cell(i) == *want) continue;
    if (Cell(i) % 16 != *want % 16)
      if (const auto key = TerrainKeyFor(*want % 16)) Type(i, *key);
    if (Cell(i) != *want && Cell(i) % 16 == *want % 16)
      if (const auto key = ObjectKeyFor(static_cast<std::uint8_t>(*want / 16))) Type(i, *key);
  }
}

// The view is marked by "a" on a cell of its area, the nearest one. With the
// view off the marked area plays no part, so turning it off is enough.
void PlanRun::EndAsBegun(bool on, std::uint8_t marked, int x, int y) {
  const EditorState& state = editor_.state();
  const int here = CellIndex(CursorX(), CursorY()) - 1;
  if (state.DomainViewOn && (!on || state.MarkedArea != marked)) Type(here, kMarkArea);
  if (on && !state.DomainViewOn) {
    int nearest = -1;
    for (int i = 0; i < kMapCells; ++i)
      if (Area(i) == marked && (nearest < 0 || WalkLength(CursorX(), CursorY(), X(i), Y(i)) <
                                                   WalkLength(CursorX(), CursorY(), X(nearest), Y(nearest))))
        nearest = i;
    if (nearest >= 0) Type(nearest, kMarkArea);
  }
  keys_.clear();
  AppendWalk(CursorX(), CursorY(), x, y, keys_);
  editor_.RunKeys(keys_);
}

const PlanRun::Move* PlanRun::FailedMoveAt(int i) const {
  for (const Move& move : moves_)
    if (!move.moved && (IndexOf(move.cells.from) == i || IndexOf(move.cells.to) == i)) return &move;
  return nullptr;
}

// An area is looked at first: a cell left in the wrong area was never
// reached by "b". A move's reasons come before the cell's own, since the
// cell would have been right had its stronghold come or gone.
PlanReport PlanRun::Report(const std::vector<std::uint8_t>& before) const {
  PlanReport report;
  report.ran = true;
  for (int i = 0; i < kMapCells; ++i) {
    const auto& wantCell = cells_[static_cast<std::size_t>(i)];
    const auto& wantArea = areas_[static_cast<std::size_t>(i)];
    const std::uint8_t cell = Cell(i), area = Area(i);
    const bool cellDiffers = wantCell && cell != *wantCell, areaDiffers = wantArea && area != *wantArea;
    if (!cellDiffers && !areaDiffers) continue;
    RefusedCell refused{PositionOf(i), PlanRefusal::NotMade, before[static_cast<std::size_t>(i)],
                        wantCell.value_or(cell), wantArea.value_or(area), std::nullopt};
    const std::uint8_t want = refused.cellWanted;
    if (areaDiffers) {
      refused.why = PlanRefusal::NoCellToMark;
    } else if (const Move* move = FailedMoveAt(i)) {
      const int from = IndexOf(move->cells.from), to = IndexOf(move->cells.to);
      refused.move = move->cells;
      refused.why = IsProtectedCell(X(from), Y(from))           ? PlanRefusal::ProtectedStronghold
                    : !IsStronghold(TerrainIndexOf(Cell(from))) ? PlanRefusal::NoStrongholdToMove
                    : Area(from) != Area(to)                    ? PlanRefusal::OutOfDomain
                                                                : PlanRefusal::StrongholdInTheWay;
    } else if (IsProtectedCell(X(i), Y(i))) {
      refused.why = PlanRefusal::ProtectedCell;
    } else if (IsStronghold(TerrainIndexOf(cell))) {
      refused.why = PlanRefusal::Stronghold;
    } else if (cell % 16 != want % 16 && !TerrainKeyFor(want % 16)) {
      refused.why = PlanRefusal::NoTerrainKey;
    } else if (!ObjectKeyFor(static_cast<std::uint8_t>(want / 16))) {
      refused.why = PlanRefusal::NoObjectKey;
    }
    report.refused.push_back(refused);
  }
  return report;
}

PlanReport PlanRun::Run() {
  const EditorState& state = editor_.state();
  const bool viewOn = state.DomainViewOn;
  const std::uint8_t marked = state.MarkedArea;
  const int x = state.CursorX, y = state.CursorY;
  const WorldImage& world = editor_.world();
  const std::vector<std::uint8_t> before(world.MapGrid.Data(), world.MapGrid.Data() + kMapCells);
  const std::vector<std::uint8_t> areasBefore(world.AreaLayer.Data(), world.AreaLayer.Data() + kMapCells);
  {
    const WorldHistory::StepGroup step(editor_.history());
    MoveAreas();
    MoveStrongholds();
    EditCells();
    if (endAsBegun_) EndAsBegun(viewOn, marked, x, y);
  }
  std::vector<int> changed;
  for (int i = 0; i < kMapCells; ++i)
    if (Cell(i) != before[static_cast<std::size_t>(i)] ||
        world.AreaLayer[i + 1] != areasBefore[static_cast<std::size_t>(i)])
      changed.push_back(i + 1);
  editor_.RedrawCells(changed);
  editor_.DrawCursor();
  return Report(before);
}

}  // namespace

CellPlan PlanTowards(const WorldImage& world, const std::vector<std::uint8_t>& cells,
                     const std::vector<std::uint8_t>& areas) {
  CellPlan plan;
  const auto cellOf = [&world](int i) { return world.MapGrid[i + 1]; };
  std::vector<int> gone;
  for (int i = 0; i < kMapCells; ++i) {
    const std::uint8_t cell = cells[static_cast<std::size_t>(i)], area = areas[static_cast<std::size_t>(i)];
    const bool cellDiffers = cellOf(i) != cell, areaDiffers = AreaIdOf(world.AreaLayer[i + 1]) != area;
    if (cellDiffers || areaDiffers)
      plan.cells.push_back({PositionOf(i), cellDiffers ? std::optional(cell) : std::nullopt,
                            areaDiffers ? std::optional(area) : std::nullopt});
    if (IsStronghold(TerrainIndexOf(cellOf(i))) && cellDiffers) gone.push_back(i);
  }
  for (int j = 0; j < kMapCells; ++j) {
    const std::uint8_t want = cells[static_cast<std::size_t>(j)];
    if (!IsStronghold(TerrainIndexOf(want)) || cellOf(j) == want) continue;
    const std::uint8_t area = areas[static_cast<std::size_t>(j)];
    auto best = gone.end();
    for (auto it = gone.begin(); it != gone.end(); ++it)
      if (cellOf(*it) == want && (best == gone.end() || areas[static_cast<std::size_t>(*it)] == area)) {
        best = it;
        if (areas[static_cast<std::size_t>(*it)] == area) break;
      }
    if (best == gone.end()) continue;
    plan.moves.push_back({PositionOf(*best), PositionOf(j)});
    gone.erase(best);
  }
  return plan;
}

PlanReport RunCellPlan(Editor& editor, const CellPlan& plan) {
  if (!editor.world().DataLoaded || editor.state().Carrying) return {};
  return PlanRun(editor, plan).Run();
}

}  // namespace tharn
