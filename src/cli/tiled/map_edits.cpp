#include "cli/tiled/map_edits.h"

#include <algorithm>
#include <memory>

#include "cli/standalone_editor.h"
#include "editor/cell_plan.h"
#include "machine/program_exit.h"
#include "wording/plan_refusal_words.h"

namespace tharn {

// A map that asks for nothing new needs no editor.
MapEdits ApplyMapEdits(FileService& files, const WorldImage& carried, const WantedCells& wanted, WorldImage& world) {
  MapEdits edits;
  world = carried;
  CellPlan plan = PlanTowards(carried, wanted.cells, wanted.areas);
  // A stronghold's object dragged in its layer moves it as G does, unless
  // the layers move it already.
  for (const WantedMove& move : wanted.moves) {
    const CellPosition from{static_cast<std::int16_t>(move.fromX), static_cast<std::int16_t>(move.fromY)};
    const CellPosition to{static_cast<std::int16_t>(move.toX), static_cast<std::int16_t>(move.toY)};
    const bool moved = std::any_of(plan.moves.begin(), plan.moves.end(), [&](const StrongholdMove& m) {
      return m.from.x == from.x && m.from.y == from.y;
    });
    if (!moved) plan.moves.push_back({from, to});
  }
  if (plan.cells.empty() && plan.moves.empty()) return edits;
  plan.endAsBegun = false;
  const auto editor = std::make_unique<StandaloneEditor>(files, carried);
  PlanReport report;
  try {
    report = RunCellPlan(editor->editor, plan);
  } catch (const ProgramExit&) {
    // The editor ended on its own, as it does when it runs out of memory.
    edits.stopped = true;
    edits.refused = {"The editor stopped while it made the map's changes."};
    return edits;
  }
  edits.refusedCells = report.refused.size();
  for (std::size_t i = 0; i < report.refused.size() && i < kRefusedCellsNamed; ++i)
    edits.refused.push_back(RefusedCellWords(carried, report.refused[i]));
  if (report.refused.size() > kRefusedCellsNamed) {
    const std::size_t more = report.refused.size() - kRefusedCellsNamed;
    edits.refused.push_back("and " + std::to_string(more) + (more == 1 ? " more cell" : " more cells") +
                            " the editor could not make as the map has them.");
  }
  world = editor->world;
  return edits;
}

}  // namespace tharn
