// A present into a window surface in memory: the work the window does for a
// picture before the window system gets the rectangles (the page's changed
// rectangles found, kept, converted and scaled into the surface's pixels).
// A cursor move in the editor changes a few small rectangles; a whole new
// screen changes them all. At window scales 1, 2 and 4, and at the sizes a
// 1366 x 768 laptop gives: the window it opens (921 x 691) and full screen,
// where the screen is 1024 x 768 with black beside it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "machine/graphics/screen_scaler.h"
#include "platform/files/posix/posix_file_service.h"
#include "platform/text_sink.h"
#include "shell/program.h"
#include "support/editor_session.h"

namespace tharn {
namespace {

// Keys from a script, as on the test bed; pictures into a surface in memory
// of the window's size, in the pixel format of an X11 window.
class SurfaceHost : public HeadlessHost {
 public:
  SurfaceHost(int width, int height)
      : pixels_(static_cast<std::size_t>(width) * height * 4),
        target_{pixels_.data(), width * 4, width, height, 4},
        scaling_(ScalingFor(PlaceScreen(width, height, ScreenFit::Any), {})) {}

  void Show(const Page& visible, std::span<const ScreenRect> changed) override {
    painted_.clear();
    for (const ScreenRect& rect : changed) CopyRect(visible, rect, shown_);
    for (const ScreenRect& rect : changed) painted_.push_back(PaintScreenArea(shown_, rect, scaling_, target_));
    benchmark::DoNotOptimize(pixels_.data());
  }

  std::size_t PaintedPixels() const {
    std::size_t total = 0;
    for (const ScreenRect& rect : painted_) total += static_cast<std::size_t>(rect.width) * rect.height;
    return total;
  }

 private:
  std::vector<std::uint8_t> pixels_;
  PixelTarget target_;
  ScreenScaling scaling_;
  Page shown_ = {};
  std::vector<ScreenRect> painted_;
};

struct ProgramOn {
  ProgramOn(int width, int height) : host(width, height), program(host, files, out, err) { program.StartUp(); }
  SurfaceHost host;
  PosixFileService files;
  StringTextSink out, err;
  Program program;
};

// The window's size: the screen's scaled by a whole factor (the second
// argument 0), or width and height.
struct WindowSizeOf {
  explicit WindowSizeOf(const benchmark::State& state) {
    if (state.range(1) == 0) {
      width = kScreenWidth * static_cast<int>(state.range(0));
      height = kScreenHeight * static_cast<int>(state.range(0));
    } else {
      width = static_cast<int>(state.range(0));
      height = static_cast<int>(state.range(1));
    }
  }
  int width = 0, height = 0;
};

// Window scales 1, 2 and 4, then the laptop's window and its full screen.
void WindowSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1, 0})->Args({2, 0})->Args({4, 0})->Args({921, 691})->Args({1366, 768});
}

// Round and round four cells; each pass draws a move, the present shows it.
void BM_PresentCursorMove(benchmark::State& state) {
  const WindowSizeOf size(state);
  ProgramOn on(size.width, size.height);
  testing::BuildPlainWorld(on.program.world());
  on.program.editor().OpenEditorScreen();
  on.program.machine().graph.Present();
  const std::string keys = "MPKH";
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    on.host.Type(keys.substr(next, 1));
    next = (next + 1) % keys.size();
    on.program.editor().RunPass();
    state.ResumeTiming();
    on.program.machine().graph.Present();
  }
  state.counters["window_pixels"] = static_cast<double>(on.host.PaintedPixels());
}
BENCHMARK(BM_PresentCursorMove)->Apply(WindowSizes)->Unit(benchmark::kMicrosecond);

// Every pixel changes: the screen cleared in another colour each time.
void BM_PresentWholeScreen(benchmark::State& state) {
  const WindowSizeOf size(state);
  ProgramOn on(size.width, size.height);
  GraphDevice& graph = on.program.machine().graph;
  graph.Present();
  int colour = 1;
  for (auto _ : state) {
    state.PauseTiming();
    graph.SetBkColor(colour);
    graph.ClearDevice();
    colour = 3 - colour;
    state.ResumeTiming();
    graph.Present();
  }
  state.counters["window_pixels"] = static_cast<double>(on.host.PaintedPixels());
}
BENCHMARK(BM_PresentWholeScreen)->Apply(WindowSizes)->Unit(benchmark::kMicrosecond);

// A whole frame of full screen on the laptop, as a repaint draws it: the
// editor's screen (fine detail everywhere) into 1366 x 768, black beside it.
void BM_FullScreenFrame(benchmark::State& state) {
  const WindowSizeOf size(state);
  ProgramOn on(kScreenWidth, kScreenHeight);
  testing::BuildPlainWorld(on.program.world());
  on.program.editor().OpenEditorScreen();
  Page page;
  on.program.machine().graph.SeenPixels(page);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 4);
  const PixelTarget target{pixels.data(), size.width * 4, size.width, size.height, 4};
  const ScreenScaling scaling = ScalingFor(PlaceScreen(size.width, size.height, ScreenFit::Any), {});
  for (auto _ : state) {
    PaintWholeTarget(page, scaling, target);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_FullScreenFrame)->Args({1366, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tharn
