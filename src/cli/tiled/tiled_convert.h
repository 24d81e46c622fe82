// A world written as a Tiled map for tharnwold convert (.tmj, .tmx), with
// its tilesets' pictures beside it. Reading a map is a load as any other
// kind's (LoadAnyWorld).
#pragma once

#include <string>

#include "cli/command_support.h"

namespace tharn {

// The map of `loaded` as `output`, a file of `kind` (a map kind), its layers'
// cells in `layerData` (kLayerDataFormats), the tilesets' pictures beside
// it. Returns the exit code.
int SaveTiledWorld(CommandContext& context, const LoadedWorld& loaded, const WorldFileKind& kind,
                   const std::string& output, const std::string& layerData);

}  // namespace tharn
