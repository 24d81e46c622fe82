#include "world/world_exchange.h"

#include <gtest/gtest.h>

#include <string>

namespace tharn {
namespace {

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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotFoundIn(c.folder), c.reason) << c.folder;
    EXPECT_LE(NotFoundIn(c.folder).size(), kScreenColumns) << c.folder;
  }
}

}  // namespace
}  // namespace tharn
