// What the region keys ask of the cells, as cell plans (cell_plan.h), so
// that a paste, a cut and a fill are the editor's own key passes.
#pragma once

#include <vector>

#include "editor/cell_plan.h"
#include "editor/region_cells.h"
#include "world/world_image.h"

namespace tharn {

// The cell indices of `block`, in row order.
std::vector<int> CellsOf(const CellBlock& block);

// Ctrl+V: every cell of the clipboard, as turned, with its top left at
// (x, y), cut at the map's right and bottom edges.
CellPlan PastePlan(const RegionClipboard& clipboard, int x, int y);

// F4 and Ctrl+X: what `key`, a terrain or object key, makes of each of
// `cells` (cell indices) of `world` when typed on it: a terrain key's cell
// byte, with no object, or the cell's terrain with the key's object.
CellPlan FillPlan(const WorldImage& world, const std::vector<int>& cells, char key);

}  // namespace tharn
