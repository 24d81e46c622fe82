#include "world/world_exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/code_page_437.h"

namespace tharn {
namespace {

// `before` and `n` times `text`, built by appending (GCC 12 misreads the
// same built with operator+ as an overlapping copy).
std::string Times(const char* before, const char* text, int n) {
  std::string all(before);
  for (int i = 0; i < n; ++i) all.append(text);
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
      {Times("/", "é", 51), Times("The file was not found in /", "é", 51).append(".")},
      {Times("/", "é", 80), Times("The file was not found in ...", "é", 49).append(".")},
      {Times("/", "中", 60).append("/games"), "The file was not found in .../games."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotFoundIn(c.folder), c.reason) << c.folder;
    EXPECT_LE(Cp437OfUtf8(NotFoundIn(c.folder)).size(), kScreenColumns) << c.folder;
  }
}

}  // namespace
}  // namespace tharn
