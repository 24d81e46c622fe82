#include "cli/tiled/map_edits.h"

#include <memory>

#include "cli/standalone_editor.h"
#include "editor/cell_plan.h"
#include "machine/program_exit.h"
#include "wording/plan_refusal_words.h"

namespace tharn {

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
    reason = RefusedCellWords(carried, report.refused.front());
    return false;
  }
  world = editor->world;
  return true;
}

}  // namespace tharn
