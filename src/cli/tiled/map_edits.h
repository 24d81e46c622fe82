// The differences between a map's cells and the world it carries, made with
// the editor's own keys as a cell plan (editor/cell_plan.h) on an editor of
// its own: area changes as "b" with the wanted area marked by "a", keeps and
// citadels that stand elsewhere in the map as a "G" pick-up and drop, terrain
// and object changes as the terrain and object keys. What the editor then
// does not show as the map asks is refused, each cell named.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "world/formats/wanted_cells.h"
#include "world/world_image.h"

namespace tharn {

// The most cells a refusal names one by one; the rest are counted.
inline constexpr std::size_t kRefusedCellsNamed = 100;

struct MapEdits {
  // The editor ended before the changes were made (it ran out of memory):
  // nothing was made, and `refused` holds why.
  bool stopped = false;
  // A line for each cell the editor could not make as the map has it, in
  // row order, as its status panel shows that cell in the world carried:
  // up to kRefusedCellsNamed of them, then one that counts the others.
  std::vector<std::string> refused;
  std::size_t refusedCells = 0;
};

// `carried` edited into `world` as `wanted` asks: `world` is what the keys
// made of it, every change the editor's rules allow, the refused cells kept
// as they were (unless it stopped).
MapEdits ApplyMapEdits(FileService& files, const WorldImage& carried, const WantedCells& wanted, WorldImage& world);

}  // namespace tharn
