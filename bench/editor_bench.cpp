// The editor on the headless host: one pass of its loop (a key read, the
// cursor cell redrawn, the status panel and the marks), the heaviest key
// ("a", which redraws the map and outlines a domain), the whole map, and
// cell plans typed on the running editor.
#include <benchmark/benchmark.h>

#include <string>

#include "drawing/map_drawing.h"
#include "editor/cell_plan.h"
#include "support/editor_session.h"

namespace tharn {
namespace {

// A program after start-up with the plain world loaded and the editor
// screen drawn, as E leaves it before its first key.
struct OpenEditor {
  OpenEditor() {
    run.program->StartUp();
    testing::BuildPlainWorld(run.program->world());
    run.program->editor().OpenEditorScreen();
  }
  testing::HeadlessProgram run;
};

void RunPasses(benchmark::State& state, const std::string& keys) {
  OpenEditor editor;
  std::size_t next = 0;
  for (auto _ : state) {
    editor.run.host.Type(keys.substr(next, 1));
    next = (next + 1) % keys.size();
    editor.run.program->editor().RunPass();
    benchmark::DoNotOptimize(editor.run.Screen().data());
  }
}

// Round and round four cells with the moves; no key edits anything.
void BM_EditorPass(benchmark::State& state) { RunPasses(state, "MPKH"); }
BENCHMARK(BM_EditorPass)->Unit(benchmark::kMicrosecond);

void BM_EditorPassDomainView(benchmark::State& state) { RunPasses(state, "a"); }
BENCHMARK(BM_EditorPassDomainView)->Unit(benchmark::kMicrosecond);

void BM_DrawWholeMap(benchmark::State& state) {
  OpenEditor editor;
  for (auto _ : state) {
    Program& program = *editor.run.program;
    DrawMap(program.machine().graph, program.tiles(), program.world(), std::nullopt);
    benchmark::DoNotOptimize(editor.run.Screen().data());
  }
}
BENCHMARK(BM_DrawWholeMap)->Unit(benchmark::kMicrosecond);

// A plan for `cells` cells from the top left in row order, each of them
// given another terrain than it holds, so that every one takes its key and
// the walk to it; the cursor walked back at the end, as a region tool leaves
// it. Items are cells.
void RunPlans(benchmark::State& state, int cells) {
  OpenEditor editor;
  Editor& running = editor.run.program->editor();
  const WorldImage& world = editor.run.program->world();
  for (auto _ : state) {
    CellPlan plan;
    for (int i = 1; i <= cells; ++i) {
      const std::uint8_t terrain = world.MapGrid[i] % 16 == 0 ? 2 : 0;  // Mountains or Forest
      plan.cells.push_back({{static_cast<std::int16_t>((i - 1) % kMapColumns + 1),
                             static_cast<std::int16_t>((i - 1) / kMapColumns + 1)},
                            terrain, std::nullopt});
    }
    benchmark::DoNotOptimize(RunCellPlan(running, plan).refused.size());
  }
  state.SetItemsProcessed(state.iterations() * cells);
}

void BM_CellPlanRow(benchmark::State& state) { RunPlans(state, kMapColumns); }
BENCHMARK(BM_CellPlanRow)->Unit(benchmark::kMillisecond);

void BM_CellPlanWholeMap(benchmark::State& state) { RunPlans(state, kMapCells); }
BENCHMARK(BM_CellPlanWholeMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tharn
