/*
 * Exercises program start-up against a headless host: once with no display, once stopping right
 * after StartUp to inspect its results, and once under a series of heap limits. Full runs are
 * judged by exit code, output text and the keys left unread. Each case builds a fresh
 * HeadlessProgram, so no state carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include "platform/text_sink.h"

#include "hosts/headless/headless_host.h"
#include "support/headless_program.h"

namespace tharn {
namespace {

using testing::HeadlessProgram;

TEST(StartUp, WithoutADisplayTheFirstImageSizeEndsTheProgramWithCode1) {
  HeadlessProgram run(false);
  run.host.Type("q");
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(run.out.str(), "BGI Error: Graphics not initialized (use InitGraph)\n");
  EXPECT_EQ(run.host.ShowCount(), 0);
  // The typed q is still queued, so the run ended before reading a key.
  EXPECT_EQ(run.host.KeysLeft(), 1u);
  // The size was read before the failing query.
  EXPECT_EQ(run.program->screen().MaxX, 639);
  EXPECT_EQ(run.program->screen().MaxY, 479);
}

TEST(StartUp, LeavesTheScreenSizeTheErasersAndNoDataForTheMenu) {
  HeadlessProgram run;
  run.program->StartUp();
  Program& program = *run.program;
  EXPECT_EQ(program.screen().MaxX, 639);
  EXPECT_EQ(program.screen().MaxY, 479);
  EXPECT_FALSE(program.world().DataLoaded);
  GraphDevice& graph = program.machine().graph;
  EXPECT_EQ(program.screen().FieldEraser.size(), graph.ImageSize(0, 0, 36, 8));
  EXPECT_EQ(program.screen().TileEraser.size(), graph.ImageSize(0, 0, 7, 7));
  // Both erasers are black: over a white screen each blanks exactly its size,
  // and page 0 is the active page again.
  graph.SetBkColor(15);
  graph.ClearDevice();
  // The cleared page must stay white after this reset, or the count below would take in the whole
  // screen.
  graph.SetBkColor(0);
  graph.PutImage(100, 100, program.screen().FieldEraser, 0);
  graph.PutImage(300, 300, program.screen().TileEraser, 0);
  int black = 0;
  for (std::uint8_t pixel : run.Screen()) black += pixel == 0;
  // Image corners are inclusive: 0..36 by 0..8 is 37 * 9 = 333 pixels, 0..7 squared is 64,
  // together 397.
  EXPECT_EQ(black, 37 * 9 + 8 * 8);
  EXPECT_EQ(run.Pixel(100, 100), 0);
  EXPECT_EQ(run.Pixel(136, 108), 0);
  EXPECT_EQ(run.Pixel(307, 307), 0);
  EXPECT_EQ(graph.GetColor(), 15);
}

TEST(StartUp, AnExhaustedHeapEndsTheProgramWithError203AndNoCleanUp) {
  StringTextSink scratchOut, scratchErr;
  HeadlessHost scratchHost;
  GraphDevice sizes(scratchHost, scratchOut, scratchErr);
  // Image sizes can be queried only once graphics are initialized.
  sizes.InitGraph(0, 0, "");
  const std::size_t erasers = sizes.ImageSize(0, 0, 36, 8) + sizes.ImageSize(0, 0, 7, 7);
  const std::size_t tile = sizes.ImageSize(1, 1, 7, 7);

  struct Case {
    const char* where;
    std::size_t heapBytes;
  };
  // Each limit equals the sum of the images allocated earlier, so the named one is the first that
  // fails; 15 tiles fit and the sixteenth does not.
  const Case cases[] = {
      {"the field eraser", 0},
      {"the tile eraser", sizes.ImageSize(0, 0, 36, 8)},
      {"the first tile image", erasers},
      {"the last tile image", erasers + 15 * tile},
  };
  for (const Case& c : cases) {
    HeadlessProgram run;
    run.Remake({.heapBytes = c.heapBytes});
    run.host.Type("q");
    EXPECT_EQ(run.Run(), 203) << c.where;
    const std::string report = run.out.str();
    EXPECT_EQ(report.substr(0, 21), "Runtime error 203 at ") << c.where;
    // 21 characters of prefix, 9 of address and 3 of ending make 33; the address itself is not
    // compared.
    EXPECT_EQ(report.size(), 33u) << c.where;
    EXPECT_EQ(report.substr(30), ".\r\n") << c.where;
    EXPECT_TRUE(run.host.DisplayOpen()) << c.where;
    EXPECT_EQ(run.host.KeysLeft(), 1u) << c.where;
  }
  // Room for exactly every image is enough.
  HeadlessProgram run;
  run.Remake({.heapBytes = erasers + 16 * tile});
  run.host.Type("q");
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(run.out.str().empty());
}

}  // namespace
}  // namespace tharn
