// The words for what a region key kept: the count on the editor's line and
// the reasons, grouped, for the title and the command line.
#include "editor/kept_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace tharn {
namespace {

RefusedCell Kept(PlanRefusal why, std::uint8_t before, std::uint8_t wanted) {
  return {{1, 1}, why, before, wanted, 0, std::nullopt};
}

TEST(KeptCells, CountsAndGroupsTheReasons) {
  const RefusedCell protectedCell = Kept(PlanRefusal::ProtectedCell, 0x0F, 0x02);
  const RefusedCell citadel = Kept(PlanRefusal::Stronghold, 0x31, 0x02);
  const RefusedCell keep = Kept(PlanRefusal::Stronghold, 0x07, 0x0F);
  const RefusedCell army = Kept(PlanRefusal::NoTerrainKey, 0x0F, 0x1E);
  const RefusedCell wantedKeep = Kept(PlanRefusal::NoTerrainKey, 0x0F, 0x07);
  const RefusedCell crown = Kept(PlanRefusal::NoObjectKey, 0x02, 0xE2);
  struct Case {
    std::vector<RefusedCell> kept;
    const char* message;
    const char* reasons;
  };
  const Case cases[] = {
      {{}, "0 CELLS KEPT", "0 cells kept"},
      {{protectedCell}, "1 CELL KEPT", "1 cell kept: 1 protected"},
      {{citadel, protectedCell, citadel}, "3 CELLS KEPT", "3 cells kept: 1 protected, 2 Citadels"},
      {{keep, citadel}, "2 CELLS KEPT", "2 cells kept: 1 Citadel, 1 Keep"},
      {{army, army, crown, wantedKeep}, "4 CELLS KEPT", "4 cells kept: no key for 1 Keep, 2 Armies, 1 Ice crown"},
      {{protectedCell, army}, "2 CELLS KEPT", "2 cells kept: 1 protected; no key for 1 Army"},
  };
  for (const Case& c : cases) {
    PlanReport report;
    report.ran = true;
    report.refused = c.kept;
    EXPECT_EQ(KeptMessage(report), c.message);
    EXPECT_EQ(KeptReasons(report), c.reasons);
  }
  // The line holds 16 characters: a whole map's cells fit.
  PlanReport all;
  all.refused.assign(3904, protectedCell);
  EXPECT_EQ(KeptMessage(all), "3904 CELLS KEPT");
}

}  // namespace
}  // namespace tharn
