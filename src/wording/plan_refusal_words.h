// The words of a cell that the editor's keys left otherwise than a cell plan
// asks (editor/cell_plan.h), as the command line and the failure screen both
// say them of a Tiled map: the cell as the status panel shows it, then why,
// in the words of the editor's own screen where it has them.
#pragma once

#include <string>

#include "editor/cell_plan.h"
#include "world/world_image.h"

namespace tharn {

// "Cell X = 39, Y = 19 (Keep, Dodrak, Ice trolls): the Keep from ... cannot
// go to ...: OUT OF DOMAIN !! ...", its names as in `before`, the world the
// plan was typed on.
std::string RefusedCellWords(const WorldImage& before, const RefusedCell& cell);

}  // namespace tharn
