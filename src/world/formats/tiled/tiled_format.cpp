/*
 * Describes the JSON and XML map kinds as data and tells which layer encodings this build accepts;
 * the list for people passes through the same test as a given name.
 */
#include "world/formats/tiled/tiled_format.h"

#include <vector>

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
  // Only zstd depends on the build; the match is exact, so "CSV" is refused.
  for (const char* format : kLayerDataFormats)
    if (name == format) return name != "zstd" || ZstdLayersAvailable();
  return false;
}

std::string LayerDataFormatList() {
  std::vector<std::string> known;
  for (const char* format : kLayerDataFormats)
    if (IsLayerDataFormat(format)) known.push_back(format);
  std::string list;
  // " or " goes before the last name alone: without zstd the list ends "zlib or gzip".
  for (std::size_t i = 0; i < known.size(); ++i)
    list += (i == 0 ? "" : i + 1 == known.size() ? " or " : ", ") + known[i];
  return list;
}

}  // namespace tharn
