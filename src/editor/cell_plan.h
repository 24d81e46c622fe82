// A cell plan: what cells of the map should hold, made with the editor's own
// keys on the editor that is running.
//
// A plan names, for any of the map's cells, the cell byte (terrain and
// object) and the area it should hold, and the keeps and citadels to carry
// from one cell to another. RunCellPlan types it as a user would, one pass
// of the editor loop per key, so that every rule of the editor holds, in
// this order:
//   1. Areas: the wanted area marked with "a" on a cell of it, then "b" on
//      each cell that goes into it. A cell that is the last of its area waits
//      while that area is still to be marked, so that two areas can trade
//      all their cells.
//   2. Strongholds: "G" on the one to move, the arrows to its new cell, "G".
//      A move waits while its target holds a stronghold that moves away; one
//      left in hand (the drop refused) goes back where it was.
//   3. Cells, in row order, each that differs: when its terrain differs and
//      a key makes the wanted one, that key (which also clears the object);
//      then, when the terrain is as wanted and the object still differs, the
//      object's key ("0" for none). No key makes a Citadel, a Keep or an
//      Army, nor puts the Ice crown or the Moon ring on a cell: those are not
//      typed, and nothing is typed for the object of a cell whose terrain
//      stays otherwise.
// The cursor walks from cell to cell the short way round by the arrow keys'
// scan codes (cursor_walk.h), each walk from where the cursor really is:
// "k" (SnowHall) also moves it one cell left. Keys the editor's rules refuse
// (a protected cell, a stronghold) are typed all the same, and do nothing.
//
// The plan's passes are one undo step; they leave the pointer's paint key as
// it was. Afterwards every cell the plan changed is drawn as it now is (a
// cell that "k" made SnowHall too), and, unless the plan says otherwise, the
// cursor is back on its cell and the domain view as it was.
//
// Outside a pass (an import, a map loaded as the editor's world): open the
// editor's screen (Editor::OpenEditorScreen, as E does) and call
// RunCellPlan; whoever called it draws its own screen again afterwards. A
// load that wants the world the plan made as its start clears the history
// after it (WorldHistory::Clear), so that undo does not take the plan back.
//
// Inside a pass, which is where a region tool plugs in (F4 fill, Ctrl+V
// paste, Ctrl+X cut): the tool is a step of Editor::RunPass that acts on its
// key (the code with its scan flag, while no stronghold is carried). It
// builds a plan of the cells it changes (CellWish with a cell byte for each
// target cell in the map; no areas, no moves) and calls
// RunCellPlan(*this, plan) right there. The plan's passes run within that
// pass; afterwards the pass goes on with its own key, which matches no other
// step: the cursor marks and the status panel are drawn at its end as after
// any key, and the pass ends the undo step. The tool then words the report
// (how many cells were kept, and why). What follows the cursor's moves (a
// mark) stands still while Editor::RunningKeys() is true, for the plan's
// walks are no moves of the user's. A paste and an import that ask the same
// cells of the same world give the same world, since both are this.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "world/edit_keys.h"
#include "world/world_image.h"

namespace tharn {

class Editor;

// What a cell should hold. A field left empty keeps what the cell holds.
struct CellWish {
  CellPosition at;                   // a cell of the map: x 1..64, y 1..61
  std::optional<std::uint8_t> cell;  // the cell byte: TerrainCode + 16 x ObjectCode
  std::optional<std::uint8_t> area;  // the AreaId, 0..63
};

// A keep or citadel carried from one cell to another, as "G" carries it.
struct StrongholdMove {
  CellPosition from;
  CellPosition to;
};

struct CellPlan {
  // Any order; for a cell named twice the later wish counts.
  std::vector<CellWish> cells;
  // Tried in this order, as their targets come free. A move's target that
  // no wish names is wished the stronghold's cell byte.
  std::vector<StrongholdMove> moves;
  // The cursor walked back to its cell and the domain view turned back as it
  // was, at the end: the editor as the user left it. An editor that is
  // thrown away afterwards can spare the keys.
  bool endAsBegun = true;
};

// The plan that makes `world` hold `cells` and `areas` (one per cell of the
// map, by cell index - 1): a wish for every cell that differs, and a move
// for each keep or citadel that they show on a new cell, matched with one of
// the same cell byte that they show gone, in the same area if there is one.
CellPlan PlanTowards(const WorldImage& world, const std::vector<std::uint8_t>& cells,
                     const std::vector<std::uint8_t>& areas);

// Why the keys left a cell otherwise than the plan asks.
enum class PlanRefusal : std::uint8_t {
  NoCellToMark,         // no cell of the wanted area is left to mark it with "a"
  ProtectedStronghold,  // the move's stronghold stands on a protected cell, which "G" does not pick up
  NoStrongholdToMove,   // the move's cell holds no keep or citadel
  OutOfDomain,          // the move's target lies in another area: "OUT OF DOMAIN !!"
  StrongholdInTheWay,   // the move's target holds a stronghold that stays
  ProtectedCell,        // one of the ten cells that no key changes
  Stronghold,           // a keep or citadel, which no key edits
  NoTerrainKey,         // the terrain wanted is a Citadel, a Keep or an Army
  NoObjectKey,          // the object wanted is the Ice crown or the Moon ring
  NotMade,              // the keys were typed and the cell is still otherwise
};

struct RefusedCell {
  CellPosition at;
  PlanRefusal why;
  std::uint8_t cellBefore;  // the cell byte before the plan ran
  std::uint8_t cellWanted;  // as the cell holds now, where no cell byte was wished
  std::uint8_t areaWanted;  // as the cell's area is now, where none was wished
  // The move that did not happen, for the reasons of moves.
  std::optional<StrongholdMove> move;
};

struct PlanReport {
  // False when nothing was typed: no world is loaded, or a stronghold is
  // carried (the plan's own moves and the carry would mix).
  bool ran = false;
  // Every cell that the keys left otherwise than the plan asks, in row order.
  std::vector<RefusedCell> refused;
};

// Types `plan` on `editor`, whose screen is open, between its passes or
// inside one (see above).
PlanReport RunCellPlan(Editor& editor, const CellPlan& plan);

}  // namespace tharn
