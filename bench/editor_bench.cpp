// The editor on the headless host: one pass of its loop (a key read, the
// cursor cell redrawn, the status panel and the marks), the heaviest key
// ("a", which redraws the map and outlines a domain), and the whole map.
#include <benchmark/benchmark.h>

#include <string>

#include "drawing/map_drawing.h"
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

}  // namespace
}  // namespace tharn
