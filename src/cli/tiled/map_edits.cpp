#include "cli/tiled/map_edits.h"

#include <memory>

#include "cli/standalone_editor.h"
#include "editor/cell_plan.h"
#include "machine/program_exit.h"
#include "wording/reason_words.h"
#include "world/cell_bytes.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

std::string WithArticle(const std::string& name) {
  return (std::string("AEIOU").find(name[0]) == std::string::npos ? "a " : "an ") + name;
}

std::string PanelPlace(const CellPosition& cell) {
  return "X = " + std::to_string(cell.x - 1) + ", Y = " + std::to_string(cell.y - 1);
}

// Why the editor left a cell otherwise than the map has it, in the words of
// the editor's own screen where it has them; names as in `carried`, the
// world the map carries.
std::string WhyNot(const WorldImage& carried, const RefusedCell& cell) {
  const std::uint8_t want = cell.cellWanted;
  const std::string wantTerrain = TerrainNames[TerrainIndexOf(want) - 1];
  std::string move;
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

// A map that asks for nothing new needs no editor.
bool ApplyMapEdits(FileService& files, const WorldImage& carried, const WantedCells& wanted, WorldImage& world,
                   std::string& reason) {
  CellPlan plan = PlanTowards(carried, wanted.cells, wanted.areas);
  if (plan.cells.empty()) {
    world = carried;
    return true;
  }
  plan.endAsBegun = false;
  const auto editor = std::make_unique<StandaloneEditor>(files, carried);
  PlanReport report;
  try {
    report = RunCellPlan(editor->editor, plan);
  } catch (const ProgramExit&) {
    // The editor ended on its own, as it does when it runs out of memory.
    reason = "The editor stopped while it made the map's changes.";
    return false;
  }
  if (!report.refused.empty()) {
    const RefusedCell& first = report.refused.front();
    reason = "Cell " + PanelCell(carried, first.at.x, first.at.y) + ": " + WhyNot(carried, first);
    return false;
  }
  world = editor->world;
  return true;
}

}  // namespace tharn
