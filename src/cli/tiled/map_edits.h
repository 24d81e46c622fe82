// The differences between a map's cells and the world it carries, made with
// the editor's own keys as a cell plan (editor/cell_plan.h) on an editor of
// its own: area changes as "b" with the wanted area marked by "a", keeps and
// citadels that stand elsewhere in the map as a "G" pick-up and drop, terrain
// and object changes as the terrain and object keys. What the editor then
// does not show as the map asks is refused.
#pragma once

#include <string>

#include "platform/files/file_service.h"
#include "world/formats/wanted_cells.h"
#include "world/world_image.h"

namespace tharn {

// `carried` edited into `world` as `wanted` asks. False with a reason that
// names the first cell the editor could not make as the map has it, as its
// status panel shows that cell in the world carried.
bool ApplyMapEdits(FileService& files, const WorldImage& carried, const WantedCells& wanted, WorldImage& world,
                   std::string& reason);

}  // namespace tharn
