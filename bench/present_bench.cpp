// A present into a window surface in memory, at window scales 1, 2 and 4:
// the work the window does for a picture before the window system gets the
// rectangles (the page's changed rectangles found, kept, converted and
// scaled into the surface's pixels). A cursor move in the editor changes a
// few small rectangles; a whole new screen changes them all.
#include <benchmark/benchmark.h>

#include "platform/text_sink.h"
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "machine/graphics/screen_scaler.h"
#include "platform/files/posix/posix_file_service.h"
#include "shell/program.h"
#include "support/editor_session.h"

namespace tharn {
namespace {

// Keys from a script, as on the test bed; pictures into a surface in memory
// of the window's size at `scale`, in the pixel format of an X11 window.
class SurfaceHost : public HeadlessHost {
 public:
  explicit SurfaceHost(int scale)
      : pixels_(static_cast<std::size_t>(kScreenWidth * scale) * kScreenHeight * scale * 4),
        target_{pixels_.data(), kScreenWidth * scale * 4, kScreenWidth * scale, kScreenHeight * scale, 4},
        placement_(PlaceScreen(target_.width, target_.height)),
        colours_(PaletteIn({})) {}

  void Show(const Page& visible, std::span<const ScreenRect> changed) override {
    painted_.clear();
    for (const ScreenRect& rect : changed) CopyRect(visible, rect, shown_);
    for (const ScreenRect& rect : changed) painted_.push_back(PaintScreenArea(shown_, rect, placement_, colours_, target_));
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
  ScreenPlacement placement_;
  ColourPixels colours_;
  Page shown_ = {};
  std::vector<ScreenRect> painted_;
};

struct ProgramOn {
  explicit ProgramOn(int scale) : host(scale), program(host, files, out, err) { program.StartUp(); }
  SurfaceHost host;
  PosixFileService files;
  StringTextSink out, err;
  Program program;
};

// Round and round four cells; each pass draws a move, the present shows it.
void BM_PresentCursorMove(benchmark::State& state) {
  ProgramOn on(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_PresentCursorMove)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// Every pixel changes: the screen cleared in another colour each time.
void BM_PresentWholeScreen(benchmark::State& state) {
  ProgramOn on(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_PresentWholeScreen)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tharn
