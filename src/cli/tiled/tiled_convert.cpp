/*
 * Loads a world from a Tiled map and saves one as a map with its tileset pictures. Loading passes
 * the file's bytes through ReadTiledMap, TakeMapWorld and ApplyMapEdits, which puts the result in
 * loaded.world; saving draws each picture and then writes the map. Failures are reported through
 * the context's error stream or an exit code.
 */
#include "cli/tiled/tiled_convert.h"

#include "cli/tiled/map_edits.h"
#include "cli/tiled/map_reader.h"
#include "cli/tiled/map_world.h"
#include "cli/tiled/map_writer.h"
#include "cli/tiled/tileset_art.h"
#include "images/indexed_png.h"
#include "world/formats/file_name_matching.h"

namespace tharn {

namespace {

std::string Beside(const std::string& output, const std::string& name) {
  // A folder "." adds no prefix; a folder "maps" makes the name "maps/" and the name.
  const std::string folder = FolderOf(output);
  return folder == "." ? name : folder + "/" + name;
}

}  // namespace

bool TiledMapsAvailable() { return true; }

bool LoadTiledWorld(CommandContext& context, const std::string& name, LoadedWorld& loaded) {
  MapFormat format = MapFormat::Json;
  MapFormatOfName(name, format);
  std::string path;
  const FileStatus found = FindFileToRead(context.files, name, path);
  if (!found.ok()) {
    // A fault of the folder is reported in place of the missing file, being the cause of it.
    const FileStatus folder = FolderStatus(context.files, FolderOf(name));
    Trouble(context.err, name, Reason::Of(NamesAFolderFault(folder) ? folder : found));
    return false;
  }
  std::vector<std::uint8_t> bytes;
  const FileRead read = WorldExchange(context.files).ReadFile(path, bytes);
  if (!read.ok) {
    Trouble(context.err, path, read.reason);
    return false;
  }
  TiledMap map;
  MapWorld world;
  std::string reason;
  // Each step needs what the one before it filled, and the first to fail leaves its reason for the
  // error line.
  if (!ReadTiledMap(bytes, format, context.files, path, map, reason) || !TakeMapWorld(map, world, reason) ||
      !ApplyMapEdits(context.files, world, loaded.world, reason)) {
    Trouble(context.err, path, reason);
    return false;
  }
  loaded.path = path;
  loaded.size = read.size;
  loaded.kind = world.kind;
  return true;
}

// The pictures first: a map is written only when its tilesets can be shown.
int SaveTiledWorld(CommandContext& context, const LoadedWorld& loaded, const std::string& output,
                   const std::string& layerData) {
  MapFormat format = MapFormat::Json;
  MapFormatOfName(output, format);
  // The first failure ends the saving; pictures already written stay.
  for (const TilesetArt& art : kTilesetArts) {
    const std::vector<std::uint8_t> colours = DrawTilesetImage(art);
    const int code = WriteWholeFile(context, Beside(output, art.image),
                                EncodeIndexedPng(colours.data(), ImageWidth(art), ImageHeight(art)));
    if (code != kExitDone) return code;
  }
  return WriteWholeFile(context, output, WriteTiledMap(loaded.world, loaded.kind->id, format, layerData));
}

}  // namespace tharn
