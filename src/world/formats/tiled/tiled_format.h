// Tiled's maps as kinds of world file: a .tmj (JSON) or .tmx (XML) map
// carries the world's two blocks whole in its properties and shows its cells
// in three tile layers, which Tiled paints. Reading one gives the world it
// carries and the cells its layers ask for (map_world.h); the editor's own
// keys then make those, so that its rules hold for a map as for its keys.
#pragma once

#include <string>

#include "world/formats/world_file_kind.h"

namespace tharn {

extern const WorldFileKind kTiledJsonFile;
extern const WorldFileKind kTiledXmlFile;

// Whether this build reads and writes maps: it needs nlohmann-json, pugixml
// and zlib, which the Windows and browser builds are made without.
bool TiledMapsAvailable();

// How the writer lays out the tile layers' cells: "csv", "base64", "zlib",
// "gzip", and "zstd" where the build has libzstd (ZstdLayersAvailable).
inline constexpr const char* kLayerDataFormats[] = {"csv", "base64", "zlib", "gzip", "zstd"};
bool IsLayerDataFormat(const std::string& name);
bool ZstdLayersAvailable();
// Those of this build, for people: "csv, base64, zlib, gzip or zstd".
std::string LayerDataFormatList();

}  // namespace tharn
