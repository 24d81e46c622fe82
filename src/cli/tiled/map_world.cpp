/*
 * Turns a map read from Tiled into the world it carries and the cell bytes its layers ask for.
 * TakeMapWorld checks the map's shape, has TakeBlocks rebuild the carried world from the
 * properties, and then packs the codes of the three layers into cells and areas. The carried world
 * has to be ready before the layers are read, since a refusal names its cell through PanelCell
 * from that world. After a failure `world` may be partly filled.
 */
#include "cli/tiled/map_world.h"

#include "cli/command_support.h"
#include "cli/tiled/base64.h"
#include "cli/tiled/tileset_art.h"
#include "world/cell_bytes.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

const TiledTileset* TilesetNamed(const TiledMap& map, const char* name) {
  for (const TiledTileset& tileset : map.tilesets)
    if (tileset.name == name) return &tileset;
  return nullptr;
}

const TiledLayer* LayerNamed(const TiledMap& map, const char* name) {
  for (const TiledLayer& layer : map.layers)
    if (layer.name == name) return &layer;
  return nullptr;
}

bool TakeBlocks(const TiledMap& map, MapWorld& world, std::string& reason) {
  const auto kind = map.properties.find(kKindProperty);
  const auto one = map.properties.find(kBlockOneProperty);
  const auto two = map.properties.find(kBlockTwoProperty);
  if (kind == map.properties.end() || one == map.properties.end() || two == map.properties.end()) {
    reason = std::string("It carries no world: it lacks the map properties ") + kKindProperty + ", " +
             kBlockOneProperty + " and " + kBlockTwoProperty + " that tharnwold convert writes.";
    return false;
  }
  // world.kind has to be null on entry, as in a fresh MapWorld: a null left after this search is
  // what marks an unknown id.
  for (const WorldFileKind* known : KnownKinds())
    if (kind->second == known->id) world.kind = known;
  if (world.kind == nullptr) {
    reason = "Its property " + std::string(kKindProperty) + " names no kind of world file (" +
             ExtensionList(AnyKind, ", ") + ").";
    return false;
  }
  const auto blockOne = DecodeBase64(one->second), blockTwo = DecodeBase64(two->second);
  // The sizes must match exactly, because the copies below run for the length of the decoded data
  // and not of their target.
  if (!blockOne || blockOne->size() != kBlockOneBytes || !blockTwo || blockTwo->size() != kAreaBytes) {
    reason = "Its properties " + std::string(kBlockOneProperty) + " and " + kBlockTwoProperty +
             " do not hold a world's blocks.";
    return false;
  }
  world.carried.InitWorldImage();
  // Block one goes in through TransferBlock and SplitBlockOne spreads it over the image, the
  // reverse of AssembleBlockOne in the map's writer. The split must follow the copy.
  std::copy(blockOne->begin(), blockOne->end(), world.carried.TransferBlock.Data());
  world.carried.SplitBlockOne();
  std::copy(blockTwo->begin(), blockTwo->end(), world.carried.AreaLayer.Data());
  world.carried.DataLoaded = true;
  return true;
}

}  // namespace

std::string PanelCell(const WorldImage& world, int x, int y) {
  // terrainIndex and objectIndex count from 1 and their name tables from 0, hence the less 1;
  // areaId indexes its table directly.
  const DecodedCell cell = DecodeCell(world.MapGrid[CellIndex(x, y)], world.AreaLayer[CellIndex(x, y)]);
  return "X = " + std::to_string(PanelX(x)) + ", Y = " + std::to_string(PanelY(y)) + " (" +
         TerrainNames[cell.terrainIndex - 1] + ", " + AreaNames[cell.areaId] + ", " +
         ObjectNames[cell.objectIndex - 1] + ")";
}

bool TakeMapWorld(const TiledMap& map, MapWorld& world, std::string& reason) {
  if (map.orientation != "orthogonal" || map.infinite || map.width != kMapColumns || map.height != kMapRows ||
      map.tilewidth != kTileSize || map.tileheight != kTileSize) {
    reason = "It is not a map of a world: that is orthogonal, " + std::to_string(kMapColumns) + " x " +
             std::to_string(kMapRows) + " tiles of " + std::to_string(kTileSize) + " x " +
             std::to_string(kTileSize) + " pixels; this one is " + (map.infinite ? "infinite, " : "") +
             (map.orientation.empty() ? "" : map.orientation + ", ") + std::to_string(map.width) + " x " +
             std::to_string(map.height) + " tiles of " + std::to_string(map.tilewidth) + " x " +
             std::to_string(map.tileheight) + ".";
    return false;
  }
  if (!TakeBlocks(map, world, reason)) return false;

  std::vector<std::uint32_t> layerCodes[3];
  for (int l = 0; l < 3; ++l) {
    const char* const name = kTilesetArts[l].name;
    const auto tiles = static_cast<std::uint32_t>(kTilesetArts[l].tiles);
    const TiledLayer* layer = LayerNamed(map, name);
    const TiledTileset* tileset = TilesetNamed(map, name);
    if (layer == nullptr || tileset == nullptr) {
      reason = std::string("It lacks its ") + (layer == nullptr ? "tile layer " : "tileset ") + name +
               ": a world's map has the layers terrain, objects and domains, each with its tileset.";
      return false;
    }
    if (layer->width != kMapColumns || layer->height != kMapRows ||
        layer->gids.size() != static_cast<std::size_t>(kMapCells)) {
      reason = "Its layer " + std::string(name) + " is not " + std::to_string(kMapColumns) + " x " +
               std::to_string(kMapRows) + " cells.";
      return false;
    }
    for (int i = 0; i < kMapCells; ++i) {
      const std::uint32_t gid = layer->gids[static_cast<std::size_t>(i)];
      // Gids count from 0, columns and rows from 1: i = kMapColumns is x = 1, y = 2.
      const int x = i % kMapColumns + 1, y = i / kMapColumns + 1;
      auto refuse = [&](const std::string& why) {
        reason = "Cell " + PanelCell(world.carried, x, y) + ": " + why;
        return false;
      };
      // Tested before the range, since a flip bit makes the gid so large that it would be refused
      // as no tile of the tileset.
      if (gid & kGidFlipBits) return refuse("its tile in layer " + std::string(name) + " is flipped or rotated.");
      // An empty objects cell holds no object.
      if (gid == 0 && l == 1) {
        layerCodes[l].push_back(0);
        continue;
      }
      if (gid == 0) return refuse("it is empty in layer " + std::string(name) + ".");
      // The test against firstgid keeps the unsigned subtraction from wrapping. The smaller count
      // is the limit, so that a tileset declaring more tiles than its art has cannot yield a code
      // the art does not know.
      if (gid < tileset->firstgid || gid - tileset->firstgid >= std::min(tiles, tileset->tilecount))
        return refuse("its gid " + std::to_string(gid) + " in layer " + std::string(name) +
                      " is no tile of the tileset " + name + ".");
      layerCodes[l].push_back(gid - tileset->firstgid);
    }
  }
  world.cells.resize(kMapCells);
  world.areas.resize(kMapCells);
  for (std::size_t i = 0; i < static_cast<std::size_t>(kMapCells); ++i) {
    // The object is the high four bits, the terrain the low. With firstgids 17 and 1, object gid
    // 20 is code 3 and terrain gid 6 is code 5, so the byte is 3 * 16 + 5 = 53.
    world.cells[i] = static_cast<std::uint8_t>(layerCodes[1][i] * 16 + layerCodes[0][i]);
    world.areas[i] = static_cast<std::uint8_t>(layerCodes[2][i]);
  }
  return true;
}

}  // namespace tharn
