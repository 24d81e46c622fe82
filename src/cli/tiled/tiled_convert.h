// Worlds as Tiled maps for tharnwold convert: a world written as a map (.tmj,
// .tmx) with its tilesets' pictures beside it, and a map read back into the
// world it carries, with its changes made as the editor makes them.
#pragma once

#include <string>

#include "cli/command_support.h"

namespace tharn {

// Whether `name` ends in .tmj or .tmx, in any case.
bool IsTiledMapName(const std::string& name);
// Whether this build reads and writes maps, and the words when it does not.
bool TiledMapsAvailable();
std::string TiledMapsRefusal();

// The world of the map `name`, its differences from the world it carries made
// with the editor's keys. On failure it writes the error line and returns false.
bool LoadTiledWorld(CommandContext& context, const std::string& name, LoadedWorld& loaded);
// The map of `loaded` as `output`, in `layerData` (map_writer.h), the
// tilesets' pictures beside it. Returns the exit code.
int SaveTiledWorld(CommandContext& context, const LoadedWorld& loaded, const std::string& output,
                   const std::string& layerData);

}  // namespace tharn
