/*
 * Turns a parsed map into the world its properties carry and the changes its layers and objects
 * ask for. TakeMapWorld checks the map's shape, then decodes the carried blocks, then turns gids
 * into codes, and last compares each stronghold object's position with the cell it came from. The
 * blocks come before the cells because a refused cell is reported with what the carried world
 * holds there. ReadMapWorld does the same from the bytes of a file.
 */
#include "world/formats/tiled/map_world.h"

#include <algorithm>
#include <cmath>

#include "world/cell_bytes.h"
#include "world/formats/tiled/base64.h"
#include "world/formats/tiled/map_reader.h"
#include "world/formats/tiled/tiled_format.h"
#include "world/formats/tiled/tilesets.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {

namespace {

// The first tileset of that name, or null. The pointer leads into map and lasts no longer than its
// tilesets do.
const TiledTileset* TilesetNamed(const TiledMap& map, const char* name) {
  for (const TiledTileset& tileset : map.tilesets)
    if (tileset.name == name) return &tileset;
  return nullptr;
}

// Tiled lets layers share a name; the first one counts here.
const TiledLayer* LayerNamed(const TiledMap& map, const char* name) {
  for (const TiledLayer& layer : map.layers)
    if (layer.name == name) return &layer;
  return nullptr;
}

// The world a map carries was read from a file of a kind that holds blocks;
// a map names no map.
Reason TakeBlocks(const TiledMap& map, MapWorld& world) {
  const auto kind = map.properties.find(kKindProperty);
  const auto one = map.properties.find(kBlockOneProperty);
  const auto two = map.properties.find(kBlockTwoProperty);
  if (kind == map.properties.end() || one == map.properties.end() || two == map.properties.end())
    return Reason::Of(Fault::MapWithoutWorld);
  // The kind must come in as null, as a new MapWorld has it, because the test after the loop takes
  // null to mean that no id matched.
  for (const WorldFileKind* known : KnownKinds())
    if (kind->second == known->id && HoldsBlocks(*known)) world.kind = known;
  if (world.kind == nullptr) return Reason::Of(Fault::MapKindUnknown);
  const auto blockOne = DecodeBase64(one->second), blockTwo = DecodeBase64(two->second);
  // The sizes must be exact, since the copies below go into the image's own buffers without a
  // further check.
  if (!blockOne || blockOne->size() != kBlockOneBytes || !blockTwo || blockTwo->size() != kAreaBytes)
    return Reason::Of(Fault::MapBlocksDamaged);
  world.carried.InitWorldImage();
  // Block one goes in through TransferBlock and SplitBlockOne, the reverse of the writer's
  // AssembleBlockOne; block two is copied straight into AreaLayer.
  std::copy(blockOne->begin(), blockOne->end(), world.carried.TransferBlock.Data());
  world.carried.SplitBlockOne();
  std::copy(blockTwo->begin(), blockTwo->end(), world.carried.AreaLayer.Data());
  world.carried.DataLoaded = true;
  return {};
}

// What the map is instead of a world's, as its own attributes say it.
std::string ShapeOf(const TiledMap& map) {
  // For example "infinite, isometric, 100 x 100 tiles of 32 x 32".
  return (map.infinite ? "infinite, " : "") + (map.orientation.empty() ? "" : map.orientation + ", ") +
         std::to_string(map.width) + " x " + std::to_string(map.height) + " tiles of " +
         std::to_string(map.tilewidth) + " x " + std::to_string(map.tileheight);
}

}  // namespace

Reason TakeMapWorld(const TiledMap& map, MapWorld& world) {
  if (map.orientation != "orthogonal" || map.infinite || map.width != kMapColumns || map.height != kMapRows ||
      map.tilewidth != kTileSize || map.tileheight != kTileSize)
    return {.fault = Fault::MapShape, .words = ShapeOf(map)};
  if (Reason reason = TakeBlocks(map, world); !reason.ok()) return reason;

  // Codes counted from 0 within each layer's tileset, in the order of the cells.
  std::vector<std::uint32_t> layerCodes[3];
  for (int l = 0; l < 3; ++l) {
    const char* const name = kTilesets[l].name;
    const auto tiles = static_cast<std::uint32_t>(kTilesets[l].tiles);
    const TiledLayer* layer = LayerNamed(map, name);
    const TiledTileset* tileset = TilesetNamed(map, name);
    if (layer == nullptr) return {.fault = Fault::MapLayerMissing, .part = name};
    if (tileset == nullptr) return {.fault = Fault::MapTilesetMissing, .part = name};
    // The number of gids is tested besides the stated size, as the loop below indexes up to
    // kMapCells.
    if (layer->width != kMapColumns || layer->height != kMapRows ||
        layer->gids.size() != static_cast<std::size_t>(kMapCells))
      return {.fault = Fault::MapLayerSize, .part = name};
    for (int i = 0; i < kMapCells; ++i) {
      const std::uint32_t gid = layer->gids[static_cast<std::size_t>(i)];
      // The image's arrays count cells from 1 and the layer's gids from 0, hence i + 1 here and in
      // the position reported.
      auto refuse = [&](Fault fault) -> Reason {
        return {.fault = fault,
                .has = gid,
                .at = static_cast<std::size_t>(i + 1),
                .part = name,
                .cell = DecodeCell(world.carried.MapGrid[i + 1], world.carried.AreaLayer[i + 1])};
      };
      // The flip flags are the high bits of a gid, so they are looked at first; otherwise a
      // flipped tile would be refused as a number beyond its tileset.
      if (gid & kGidFlipBits) return refuse(Fault::MapCellFlipped);
      // An empty objects cell holds no object.
      if (gid == 0 && l == 1) {
        layerCodes[l].push_back(0);
        continue;
      }
      if (gid == 0) return refuse(Fault::MapCellEmpty);
      // The first comparison keeps the unsigned subtraction from wrapping. With firstgid 17 and 16
      // tiles, gids 17 to 32 pass and give codes 0 to 15. The smaller of the two tile counts is
      // the limit, so a tileset cut short in the map does not lend tiles it lacks.
      if (gid < tileset->firstgid || gid - tileset->firstgid >= std::min(tiles, tileset->tilecount))
        return refuse(Fault::MapCellNotATile);
      layerCodes[l].push_back(gid - tileset->firstgid);
    }
  }
  // A stronghold's object dragged to another cell asks for the move G makes;
  // the cell is the one under the object's middle.
  for (const TiledStronghold& s : map.strongholds) {
    // An object with a negative X or Y names no cell it came from, and asks for no move.
    if (s.x < 0 || s.y < 0) continue;
    // A map may put an object anywhere, at infinity too: its middle is made a
    // cell only once it is known to lie on the map.
    const double column = std::floor((s.left + s.width / 2) / kTileSize);
    const double row = std::floor((s.top + s.height / 2) / kTileSize);
    const bool onMap = column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows;  // false for NaN
    const int toX = onMap ? static_cast<int>(column) + 1 : 0;
    const int toY = onMap ? static_cast<int>(row) + 1 : 0;
    // s.x and s.y count from 0, as the map's X and Y properties do, while the moves count from 1.
    // An object still over its own cell is no move.
    if (onMap && toX == s.x + 1 && toY == s.y + 1) continue;
    // Refuses a target off the map, and also an origin beyond its last column or row.
    if (!onMap || s.x >= kMapColumns || s.y >= kMapRows)
      return {.fault = Fault::MapStrongholdOutside, .words = std::to_string(s.x) + ", " + std::to_string(s.y)};
    world.wanted.moves.push_back({s.x + 1, s.y + 1, toX, toY});
  }
  world.wanted.cells.resize(kMapCells);
  world.wanted.areas.resize(kMapCells);
  for (std::size_t i = 0; i < static_cast<std::size_t>(kMapCells); ++i) {
    // A cell's byte holds the object in its high four bits and the terrain in its low four: object
    // 3 on terrain 5 gives 3 * 16 + 5 = 53. These arrays count from 0, unlike the image's.
    world.wanted.cells[i] = static_cast<std::uint8_t>(layerCodes[1][i] * 16 + layerCodes[0][i]);
    world.wanted.areas[i] = static_cast<std::uint8_t>(layerCodes[2][i]);
  }
  return {};
}

Reason ReadMapWorld(const std::vector<std::uint8_t>& bytes, MapFormat format, FileService& files,
                    const std::string& path, MapWorld& world) {
  TiledMap map;
  if (Reason reason = ReadTiledMap(bytes, format, files, path, map); !reason.ok()) return reason;
  return TakeMapWorld(map, world);
}

bool TiledMapsAvailable() { return true; }

}  // namespace tharn
