// The editor's pass (a key read, the cursor cell redrawn, the status panel
// and the marks), as bench/editor_bench.cpp's BM_EditorPass times it, built
// with the page's compiler and flags and run under node:
//   node build-web/bench/web-editor-pass.js [PASSES]
// Google Benchmark is not built for WebAssembly; this prints the mean of a
// plain timed loop instead.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/editor_session.h"

int main(int argc, char** argv) {
  const long passes = argc > 1 ? std::atol(argv[1]) : 20000;
  tharn::testing::HeadlessProgram run;
  run.program->StartUp();
  tharn::testing::BuildPlainWorld(run.program->world());
  run.program->editor().OpenEditorScreen();
  // Round and round four cells with the moves; no key edits anything.
  const std::string keys = "MPKH";
  const auto onePass = [&](long k) {
    run.host.Type(keys.substr(static_cast<std::size_t>(k % 4), 1));
    run.program->editor().RunPass();
  };
  for (long k = 0; k < passes / 10; ++k) onePass(k);  // warm up
  const auto start = std::chrono::steady_clock::now();
  for (long k = 0; k < passes; ++k) onePass(k);
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  std::printf("editor pass: %.1f us (mean of %ld)\n", took.count() / static_cast<double>(passes), passes);
  return run.Screen()[0] == 255 ? 1 : 0;  // keeps the screen observed
}
