// A map as Tiled keeps it, reduced to what a world needs: its size, its
// properties, its tilesets and its tile layers, each cell a gid. The reader
// fills it from Tiled's JSON or XML; the writer makes the map of a world.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tharn {

// The three tile layers, each with the tileset of the same name: a cell's
// gid less that tileset's firstgid is its code.
inline constexpr const char* kTerrainLayer = "terrain";  // TerrainCode, 0..15
inline constexpr const char* kObjectLayer = "objects";   // ObjectCode, 0..15; 0 may be an empty cell
inline constexpr const char* kDomainLayer = "domains";   // AreaId, 0..63
// The object layer that shows the keeps and citadels with their records.
inline constexpr const char* kStrongholdLayer = "strongholds";
// The object layer of the findings of the map's check, a point each.
inline constexpr const char* kProblemLayer = "problems";

// The map properties that carry the world: the kind of file it came from and
// both blocks whole, in base64.
inline constexpr const char* kKindProperty = "kind";
inline constexpr const char* kBlockOneProperty = "block1";
inline constexpr const char* kBlockTwoProperty = "block2";

// The high bits of a gid flip or rotate its tile.
inline constexpr std::uint32_t kGidFlipBits = 0xF0000000u;

struct TiledTileset {
  std::string name;
  std::uint32_t firstgid = 0;
  std::uint32_t tilecount = 0;
};

struct TiledLayer {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> gids;  // row by row from the top
};

// An object of the strongholds layer: the cell its properties X and Y name
// (from 0, as the status panel counts), where its stronghold stood when the
// map was written, and where it lies now, in pixels.
struct TiledStronghold {
  int x = -1, y = -1;  // the properties; -1 when missing
  double left = 0, top = 0, width = 0, height = 0;
};

struct TiledMap {
  std::string orientation;
  int width = 0;
  int height = 0;
  int tilewidth = 0;
  int tileheight = 0;
  bool infinite = false;
  std::map<std::string, std::string> properties;
  std::vector<TiledTileset> tilesets;
  std::vector<TiledLayer> layers;  // the tile layers, in the map's order
  std::vector<TiledStronghold> strongholds;
};

}  // namespace tharn
