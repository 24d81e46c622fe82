// What a region key's plan kept as it was, in the editor's words: the count
// for the line where "OUT OF DOMAIN !!" stands, and the reasons for the
// window's title and the command line.
#pragma once

#include <cstddef>
#include <string>

#include "editor/cell_plan.h"

namespace tharn {

// "12 CELLS KEPT", "1 CELL KEPT", "0 CELLS KEPT": at most 16 characters.
std::string KeptMessage(const PlanReport& report);
// "12 cells kept: 10 protected, 2 Citadels", with the cells that no key
// makes as wanted after a semicolon ("; no key for 1 Keep, 2 Armies");
// "0 cells kept" when there is none.
std::string KeptReasons(const PlanReport& report);
// Why one cell was kept, in the same words: "protected", "Citadel", "Keep",
// "no key for Army", "no key for Moon ring".
std::string KeptReason(const RefusedCell& cell);

}  // namespace tharn
