#include "cli/tiled/tiled_convert.h"

#include "cli/tiled/tileset_art.h"
#include "images/indexed_png.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/tiled/map_writer.h"
#include "world/formats/tiled/tilesets.h"

namespace tharn {

namespace {

std::string Beside(const std::string& output, const std::string& name) {
  const std::string folder = FolderOf(output);
  return folder == "." ? name : folder + "/" + name;
}

}  // namespace

// The pictures first: a map is written only when its tilesets can be shown.
int SaveTiledWorld(CommandContext& context, const LoadedWorld& loaded, const WorldFileKind& kind,
                   const std::string& output, const std::string& layerData) {
  for (std::size_t layer = 0; layer < std::size(kTilesets); ++layer) {
    const Tileset& tileset = kTilesets[layer];
    const std::vector<std::uint8_t> colours = DrawTilesetImage(layer);
    const int code = WriteWholeFile(context, Beside(output, tileset.image),
                                    EncodeIndexedPng(colours.data(), ImageWidth(tileset), ImageHeight(tileset)));
    if (code != kExitDone) return code;
  }
  return WriteWholeFile(context, output, WriteTiledMap(loaded.world, loaded.origin->id, kind.map, layerData));
}

}  // namespace tharn
