// The editor's pass (a key read, the cursor cell redrawn, the status panel
// and the marks), as bench/editor_bench.cpp's BM_EditorPass times it, and the
// region keys on the whole map as BM_RegionPasteWholeMap and
// BM_RegionFillLargestStretch time them, built with the page's compiler and
// flags and run under node:
//   node build-web/bench/web-editor-pass.js [PASSES]
// Google Benchmark is not built for WebAssembly; this prints the mean of a
// plain timed loop instead.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/editor_session.h"

namespace {

using Clock = std::chrono::steady_clock;

struct OpenEditor {
  OpenEditor() {
    run.program->StartUp();
    tharn::testing::BuildPlainWorld(run.program->world());
    run.program->editor().OpenEditorScreen();
  }
  void CursorTo(int x, int y) {
    tharn::EditorState& state = run.program->editorState();
    state.CursorX = state.PrevCursorX = static_cast<std::int16_t>(x);
    state.CursorY = state.PrevCursorY = static_cast<std::int16_t>(y);
  }
  void Pass() { run.program->editor().RunPass(); }
  tharn::testing::HeadlessProgram run;
};

double Milliseconds(Clock::duration took) { return std::chrono::duration<double, std::milli>(took).count(); }

// Every cell of the map given another terrain and object by each paste, by
// turns Forests with Wolves and Mountains with Dragons.
double PasteWholeMap(int pastes) {
  OpenEditor editor;
  editor.CursorTo(1, 1);
  Clock::duration took{};
  for (int k = 0; k < pastes; ++k) {
    editor.run.program->editorState().Clipboard = {tharn::kMapColumns, tharn::kMapRows,
                                                   std::vector<std::uint8_t>(tharn::kMapCells, k % 2 ? 0x20 : 0x12),
                                                   tharn::ClipboardTurn::AsCopied};
    editor.run.host.Type("\x16");  // Ctrl+V
    const auto start = Clock::now();
    editor.Pass();
    took += Clock::now() - start;
  }
  return Milliseconds(took) / pastes;
}

// F4 on the plain world's stretch from (1, 1), all but the protected cells,
// with Forest and Mountains by turns, the key typed on the protected start
// cell.
double FillLargestStretch(int fills) {
  OpenEditor editor;
  Clock::duration took{};
  for (int k = 0; k < fills; ++k) {
    editor.CursorTo(22, 37);
    editor.run.host.Type(k % 2 ? "d" : "e");
    editor.Pass();
    editor.CursorTo(1, 1);
    editor.run.host.Press(62);  // F4
    editor.Pass();
    const auto start = Clock::now();
    editor.Pass();
    took += Clock::now() - start;
  }
  return Milliseconds(took) / fills;
}

}  // namespace

int main(int argc, char** argv) {
  const long passes = argc > 1 ? std::atol(argv[1]) : 20000;
  OpenEditor editor;
  // Round and round four cells with the moves; no key edits anything.
  const std::string keys = "MPKH";
  const auto onePass = [&](long k) {
    editor.run.host.Type(keys.substr(static_cast<std::size_t>(k % 4), 1));
    editor.Pass();
  };
  for (long k = 0; k < passes / 10; ++k) onePass(k);  // warm up
  const auto start = Clock::now();
  for (long k = 0; k < passes; ++k) onePass(k);
  const std::chrono::duration<double, std::micro> took = Clock::now() - start;
  std::printf("editor pass: %.1f us (mean of %ld)\n", took.count() / static_cast<double>(passes), passes);
  constexpr int kRegionRuns = 20;
  std::printf("a 64 x 61 paste (Ctrl+V), WebAssembly, node: %.2f ms (mean of %d)\n", PasteWholeMap(kRegionRuns),
              kRegionRuns);
  std::printf("F4 on the largest stretch, WebAssembly, node: %.2f ms (mean of %d)\n", FillLargestStretch(kRegionRuns),
              kRegionRuns);
  return editor.run.Screen()[0] == 255 ? 1 : 0;  // keeps the screen observed
}
