#include "cli/tiled/tiled_convert.h"

#include "cli/tiled/tileset_art.h"
#include "images/indexed_png.h"
#include "wording/finding_words.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/tiled/map_writer.h"
#include "world/formats/tiled/tilesets.h"
#include "world/map_facts.h"

namespace tharn {

namespace {

std::string Beside(const std::string& output, const std::string& name) {
  // A folder "." adds no prefix; a folder "maps" makes the name "maps/" and the name.
  const std::string folder = FolderOf(output);
  return folder == "." ? name : folder + "/" + name;
}

// The findings of the map's check, in the words `tharnwold check` uses.
std::vector<MapFinding> FindingsOf(const WorldImage& world) {
  std::vector<MapFinding> findings;
  for (const Finding& f : CheckMap(world).findings)
    findings.push_back({f.x, f.y, f.IsProblem(), FindingKindName(f.kind), FindingWords(f)});
  return findings;
}

}  // namespace

// The tilesets' pictures and the map, all written or none: a map is never
// left without its pictures, nor pictures of the user's replaced for a map
// that was refused.
int SaveTiledWorld(CommandContext& context, const LoadedWorld& loaded, const WorldFileKind& kind,
                   const std::string& output, const std::string& layerData) {
  std::vector<WholeFile> files;
  for (std::size_t layer = 0; layer < std::size(kTilesets); ++layer) {
    const Tileset& tileset = kTilesets[layer];
    const std::vector<std::uint8_t> colours = DrawTilesetImage(layer);
    files.push_back({Beside(output, tileset.image),
                     EncodeIndexedPng(colours.data(), ImageWidth(tileset), ImageHeight(tileset))});
  }
  files.push_back({output, WriteTiledMap(loaded.world, loaded.origin->id, kind.map, layerData, FindingsOf(loaded.world))});
  return WriteWholeFiles(context, files);
}

}  // namespace tharn
