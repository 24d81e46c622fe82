// What a paint stroke costs per cell: a stroke of 32 cells along a row of the
// editor, the pointer's events turned into the arrow keys and the paint key,
// and every pass they make (one for the first cell, three for each next), the
// undo step at the release included; in the original view and with the
// object marks over the map. Items are cells.
#include <benchmark/benchmark.h>

#include "platform/host.h"
#include "support/editor_session.h"

namespace tharn {
namespace {

constexpr int kCells = 32;
constexpr int kRow = 37;

void RunStrokes(benchmark::State& state, MapView view) {
  testing::HeadlessProgram run;
  run.program->StartUp();
  testing::BuildPlainWorld(run.program->world());
  Editor& editor = run.program->editor();
  editor.OpenEditorScreen();
  run.program->editorState().View = view;
  bool rightwards = true;
  bool mountains = true;
  for (auto _ : state) {
    // Back and forth from the cursor's cell, with another terrain each time
    // so that every pass changes its cell.
    editor.strokes().NoteKey(mountains ? 'd' : 'e');
    const int from = run.program->editorState().CursorX;
    const int to = rightwards ? from + kCells - 1 : from - kCells + 1;
    auto pixel = [](int cell) { return 7 * cell - 4; };
    run.host.Push(PointerEvent(PointerAction::Press, PointerButton::Right, false, pixel(from), pixel(kRow)));
    run.host.Push(PointerEvent(PointerAction::Move, PointerButton::Right, false, pixel(to), pixel(kRow)));
    run.host.Push(PointerEvent(PointerAction::Release, PointerButton::Right, false, pixel(to), pixel(kRow)));
    for (int pass = 0; pass < 1 + 3 * (kCells - 1); ++pass) editor.RunPass();
    benchmark::DoNotOptimize(run.Screen().data());
    rightwards = !rightwards;
    mountains = !mountains;
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_PaintStroke(benchmark::State& state) { RunStrokes(state, MapView::Original); }
BENCHMARK(BM_PaintStroke)->Unit(benchmark::kMicrosecond);

void BM_PaintStrokeObjectMarks(benchmark::State& state) { RunStrokes(state, MapView::ObjectMarks); }
BENCHMARK(BM_PaintStrokeObjectMarks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tharn
