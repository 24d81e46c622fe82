// The editor on the headless host: one pass of its loop (a key read, the
// cursor cell redrawn, the status panel and the marks), the heaviest key
// ("a", which redraws the map and outlines a domain), a pass in each of the
// map's views, the whole map, and cell plans typed on the running editor.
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

void RunPasses(benchmark::State& state, const std::string& keys, MapView view = MapView::Original) {
  OpenEditor editor;
  editor.run.program->editorState().View = view;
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

// The same moves with a view of F2 on, drawn again after every pass with its
// caption: the object marks, the borders, the problems (the map checked anew).
void BM_EditorPassInView(benchmark::State& state) {
  RunPasses(state, "MPKH", static_cast<MapView>(state.range(0)));
}
BENCHMARK(BM_EditorPassInView)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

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


// The region keys as the user types them, on the whole map. Each paste
// gives every cell another terrain and object than it holds (the clipboard
// holds Forests with Wolves and Mountains with Dragons by turns), so every
// cell takes its walk, its terrain key and its object key. Items are cells.
void BM_RegionPasteWholeMap(benchmark::State& state) {
  OpenEditor editor;
  Program& program = *editor.run.program;
  EditorState& editorState = program.editorState();
  editorState.CursorX = editorState.PrevCursorX = 1;
  editorState.CursorY = editorState.PrevCursorY = 1;
  bool forest = false;
  for (auto _ : state) {
    forest = !forest;
    editorState.Clipboard = {kMapColumns, kMapRows, std::vector<std::uint8_t>(kMapCells, forest ? 0x12 : 0x20),
                             ClipboardTurn::AsCopied};
    editor.run.host.Type("\x16");  // Ctrl+V
    program.editor().RunPass();
    benchmark::DoNotOptimize(editor.run.Screen().data());
    if (program.world().MapGrid[kMapCells] != (forest ? 0x12 : 0x20)) state.SkipWithError("the paste did not land");
  }
  state.SetItemsProcessed(state.iterations() * kMapCells);
}
BENCHMARK(BM_RegionPasteWholeMap)->Unit(benchmark::kMillisecond);

// F4 on the plain world's one stretch, the whole map but the protected
// cells, filled with Forest and with Mountains by turns, from (1, 1); the
// paint key typed on the protected start cell, which it leaves alone. Items
// are cells.
void BM_RegionFillLargestStretch(benchmark::State& state) {
  OpenEditor editor;
  Program& program = *editor.run.program;
  EditorState& editorState = program.editorState();
  const auto cursorTo = [&](int x, int y) {
    editorState.CursorX = editorState.PrevCursorX = static_cast<std::int16_t>(x);
    editorState.CursorY = editorState.PrevCursorY = static_cast<std::int16_t>(y);
  };
  bool forest = false;
  for (auto _ : state) {
    state.PauseTiming();
    forest = !forest;
    cursorTo(22, 37);
    editor.run.host.Type(forest ? "e" : "d");
    program.editor().RunPass();
    cursorTo(1, 1);
    editor.run.host.Press(62);  // F4: 0, then its scan code
    program.editor().RunPass();
    state.ResumeTiming();
    program.editor().RunPass();
    benchmark::DoNotOptimize(editor.run.Screen().data());
    if (program.world().MapGrid[kMapCells] != (forest ? 0x02 : 0x00)) state.SkipWithError("the fill did not land");
  }
  state.SetItemsProcessed(state.iterations() * kMapCells);
}
BENCHMARK(BM_RegionFillLargestStretch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tharn
