/*
 * Says why the editor's keys left a cell otherwise than the plan asks. RefusedCellWords names the
 * cell as it stands in the world before, and WhyNot adds the reason after the colon, about a
 * stronghold's move or about the wanted terrain, object or area. Both read cells from that one
 * world, so it must be the world before the typing, not its result.
 */
#include "wording/plan_refusal_words.h"

#include "wording/reason_words.h"
#include "world/cell_bytes.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// Goes by the first letter, and only by capitals, as the names are written: "a Keep", "an Army".
std::string WithArticle(const std::string& name) {
  return (std::string("AEIOU").find(name[0]) == std::string::npos ? "a " : "an ") + name;
}

std::string PanelPlace(const CellPosition& cell) {
  return "X = " + std::to_string(cell.x - 1) + ", Y = " + std::to_string(cell.y - 1);
}

// Why the editor left a cell otherwise than the plan has it; names as in
// `carried`, the world the plan was typed on.
std::string WhyNot(const WorldImage& carried, const RefusedCell& cell) {
  // One byte holds both wishes: 0x27 is terrain index 8, a Keep, and object code 2, Dragons, which
  // indexes its table directly.
  const std::uint8_t want = cell.cellWanted;
  const std::string wantTerrain = TerrainNames[TerrainIndexOf(want) - 1];
  std::string move;
  // The cases below that begin with `move` need this set, or their sentence has no subject. The
  // terrain is read where the move starts.
  if (cell.move) {
    const std::uint8_t moved = carried.MapGrid[CellIndex(cell.move->from.x, cell.move->from.y)];
    move = std::string("the ") + TerrainNames[TerrainIndexOf(moved) - 1] + " from " + PanelPlace(cell.move->from) +
           " cannot go to " + PanelPlace(cell.move->to);
  }
  switch (cell.why) {
    case PlanRefusal::NoCellToMark:
      return std::string("it cannot be moved into area ") + AreaNames[cell.areaWanted] +
             " with b: no cell of that area is left to mark it with a.";
    case PlanRefusal::ProtectedStronghold:
      return move + ": it stands on a protected cell, which G does not pick up.";
    case PlanRefusal::OutOfDomain:
      return move + ": OUT OF DOMAIN !! A stronghold moves only within its own area.";
    case PlanRefusal::NoStrongholdToMove:
    case PlanRefusal::StrongholdInTheWay:
      return move + ": a stronghold stands there.";
    case PlanRefusal::ProtectedCell:
      return "it is a protected cell, which no key changes.";
    case PlanRefusal::Stronghold:
      return WithArticle(TerrainNames[TerrainIndexOf(cell.cellBefore) - 1]) +
             " cannot be edited; G moves it to another cell of its area, but the map shows it on none.";
    case PlanRefusal::NoTerrainKey:
      return "no key makes " + WithArticle(wantTerrain) +
             (IsStronghold(TerrainIndexOf(want)) ? "; G moves one only within its area, from where the map shows it gone."
                                                  : ".");
    case PlanRefusal::NoObjectKey:
      return std::string("no key puts the ") + ObjectNames[want / 16] + " on a cell.";
    case PlanRefusal::NotMade:
      break;
  }
  return "the editor's keys do not make it " + wantTerrain + " with " + ObjectNames[want / 16] + ".";
}

}  // namespace

std::string RefusedCellWords(const WorldImage& before, const RefusedCell& cell) {
  return "Cell " + PanelCell(before, cell.at.x, cell.at.y) + ": " + WhyNot(before, cell);
}

}  // namespace tharn
