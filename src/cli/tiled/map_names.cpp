/*
 * Tests names without touching a file: a map by its last four characters in either letter case, a
 * layer data format by an exact match with the list.
 */
#include "cli/tiled/map_writer.h"
#include "cli/tiled/tiled_convert.h"
#include "world/formats/file_name_matching.h"

namespace tharn {

bool IsTiledMapName(const std::string& name) {
  // size() - 4 would wrap round for a shorter name.
  if (name.size() < 4) return false;
  const std::string end = name.substr(name.size() - 4);
  return SameIgnoringCase(end, ".tmj") || SameIgnoringCase(end, ".tmx");
}

bool IsLayerDataFormat(const std::string& name) {
  for (const char* format : kLayerDataFormats)
    if (name == format) return true;
  return false;
}

std::string TiledMapsRefusal() {
  return "Tiled maps (.tmj, .tmx) are not read or written by this build of tharnwold.";
}

}  // namespace tharn
