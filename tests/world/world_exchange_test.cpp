#include "world/world_exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/code_page_437.h"

namespace tharn {
namespace {

std::string Times(const std::string& text, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += text;
  return all;
}

// A long folder keeps its end, from a folder boundary on, and the line fits
// the failure screen.
TEST(WorldExchange, AMissingFileNamesItsFolderInALineThatFits) {
  const std::string deep = "/home/someone/a/rather/long/path/to/where/the/tharnwold/files/are/kept/games";
  struct Case {
    std::string folder;
    std::string reason;
  };
  const Case cases[] = {
      {"/home/pat/games", "The file was not found in /home/pat/games."},
      {"/" + std::string(51, 'x'), "The file was not found in /" + std::string(51, 'x') + "."},
      {deep, "The file was not found in .../path/to/where/the/tharnwold/files/are/kept/games."},
      {"/" + std::string(80, 'y'), "The file was not found in ..." + std::string(49, 'y') + "."},
      // Characters, not bytes, take the columns: "é" is two bytes, and one
      // that would be cut in two is left out whole.
      {"/" + Times("é", 51), "The file was not found in /" + Times("é", 51) + "."},
      {"/" + Times("é", 80), "The file was not found in ..." + Times("é", 49) + "."},
      {"/" + Times("中", 60) + "/games", "The file was not found in .../games."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotFoundIn(c.folder), c.reason) << c.folder;
    EXPECT_LE(Cp437OfUtf8(NotFoundIn(c.folder)).size(), kScreenColumns) << c.folder;
  }
}

}  // namespace
}  // namespace tharn
