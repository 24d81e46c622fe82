#include "world/formats/tiled/tiled_format.h"

namespace tharn {

// No template, offsets or lengths: a map is read and written whole.
// clang-format off
const WorldFileKind kTiledJsonFile = {
  .extension        = ".tmj",
  .id               = "tmj",
  .label            = "Tiled map",
  .contentsName     = ".tmj map",
  .templateName     = nullptr,
  .blockOneOffset   = 0,
  .areaBytesWritten = 0,
  .map              = MapFormat::Json,
};
const WorldFileKind kTiledXmlFile = {
  .extension        = ".tmx",
  .id               = "tmx",
  .label            = "Tiled map",
  .contentsName     = ".tmx map",
  .templateName     = nullptr,
  .blockOneOffset   = 0,
  .areaBytesWritten = 0,
  .map              = MapFormat::Xml,
};
// clang-format on

bool IsLayerDataFormat(const std::string& name) {
  for (const char* format : kLayerDataFormats)
    if (name == format) return true;
  return false;
}

}  // namespace tharn
