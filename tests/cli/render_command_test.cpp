// tharnwold render: the editor's map, pixel for pixel, as a PNG picture.
#include "cli/render_command.h"

#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "images/indexed_png.h"
#include "support/editor_session.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::CliFolder;

std::uint8_t MapPixel(const std::vector<std::uint8_t>& map, int x, int y) { return map[y * kMapPixelsWide + x]; }

// The editor opened on the demo world, with the domain view turned on or not:
// its map region equals the rendered map everywhere but in the cursor's cell,
// which the editor marks.
TEST(Render, TheMapIsTheEditorScreensMapRegion) {
  for (const bool domainView : {false, true}) {
    testing::WorldSession session;
    session.PutDemoWorld();
    const std::string keys = domainView ? "l\rEa" : "l\rE";
    Page shown{};
    session.Type(keys).When(static_cast<int>(keys.size()), [&](const Page& page) { shown = page; });
    session.Type("\x1bq");
    ASSERT_TRUE(session.RunToQuit());

    MapPicture picture;
    if (domainView) picture.domain = session.Editor().MarkedArea;
    const std::vector<std::uint8_t> map = RenderMap(session.posix, testing::DemoWorld(), picture);
    ASSERT_EQ(map.size(), static_cast<std::size_t>(448 * 427));
    const int cursorX = 22, cursorY = 37;
    int differing = 0, outlined = 0;
    for (int y = 0; y < kMapPixelsHigh; ++y)
      for (int x = 0; x < kMapPixelsWide; ++x) {
        outlined += MapPixel(map, x, y) == 1;
        if (x / 7 + 1 == cursorX && y / 7 + 1 == cursorY) continue;
        differing += MapPixel(map, x, y) != shown[y * kScreenWidth + x];
      }
    EXPECT_EQ(differing, 0) << (domainView ? "domain view" : "plain map");
    // The demo's tiles have no blue pixel: only the outlines of the view do.
    EXPECT_EQ(outlined > 0, domainView);
  }
}

// In the plain world the domains are blocks of 8 x 8 cells: the lines lie on
// the last pixel column and row of the blocks' cells, and nowhere else, with
// their shade on the first of the next block's.
TEST(Render, BordersRunBetweenDomainsInOneColour) {
  WorldImage world;
  testing::BuildPlainWorld(world);
  CliFolder run;
  MapPicture picture;
  picture.borders = true;
  const std::vector<std::uint8_t> map = RenderMap(run.files, world, picture);
  int border = 0;
  for (int y = 0; y < kMapPixelsHigh; ++y)
    for (int x = 0; x < kMapPixelsWide; ++x) {
      const bool onLine = (x % 56 == 55 && x < 447) || (y % 56 == 55 && y < 426);
      EXPECT_EQ(MapPixel(map, x, y) == kBorderColour, onLine) << x << "," << y;
      const bool shaded = (x % 56 == 0 && x > 0) || (y % 56 == 0 && y > 0);
      if (shaded && !onLine) {
        EXPECT_EQ(MapPixel(map, x, y), kBorderShade) << x << "," << y;
      }
      border += onLine;
      if (::testing::Test::HasFailure()) return;
    }
  EXPECT_EQ(border, 7 * 427 + 7 * 448 - 7 * 7);
}

// The file is the PNG of the rendered map at the scale asked for, and a
// domain given by its name is the domain of that id.
TEST(Render, WritesThePictureAtItsScale) {
  CliFolder run;
  run.PutDemoWorld();
  const WorldImage world = testing::DemoWorld();
  struct Case {
    std::vector<std::string> options;
    int scale;
    std::optional<int> domain;
    bool objects = false, borders = false;
  };
  const Case cases[] = {
      {{}, 1, std::nullopt},
      {{"--domain", "xajorkith", "--scale", "2"}, 2, 53},
      {{"--domain=53"}, 1, 53},
      {{"--objects"}, 1, std::nullopt, true},
      {{"--objects", "--borders", "--scale", "3"}, 3, std::nullopt, true, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"render", "l1.sna", "map.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const testing::CliResult result = run.Run(args);
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out + result.err, "");
    MapPicture picture;
    picture.domain = c.domain;
    picture.objects = c.objects;
    picture.borders = c.borders;
    const std::vector<std::uint8_t> map = RenderMap(run.files, world, picture);
    EXPECT_EQ(run.folder.Read("map.png"), EncodeIndexedPng(map.data(), kMapPixelsWide, kMapPixelsHigh, c.scale))
        << c.scale;
  }
}

}  // namespace
}  // namespace tharn
