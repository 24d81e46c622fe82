// A build without the JSON, XML and zlib libraries: maps are refused.
#include "cli/tiled/tiled_convert.h"

namespace tharn {

bool TiledMapsAvailable() { return false; }

bool LoadTiledWorld(CommandContext& context, const std::string& name, LoadedWorld&) {
  Trouble(context.err, name, TiledMapsRefusal());
  return false;
}

int SaveTiledWorld(CommandContext& context, const LoadedWorld&, const std::string& output, const std::string&) {
  return Trouble(context.err, output, TiledMapsRefusal());
}

}  // namespace tharn
