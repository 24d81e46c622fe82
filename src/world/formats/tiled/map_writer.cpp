/*
 * Writes a world as a whole Tiled map, as JSON or as XML. The world goes in twice: as gids in
 * three tile layers, which Tiled shows and the user edits, and as base64 of its two blocks in the
 * map's properties, from which the world is taken back on reading. JsonMap and XmlMap draw on the
 * same helpers for gids, blocks, strongholds and findings, and differ in how they lay these out,
 * so a change to one format mostly needs its twin in the other. Layer ids 1 to 3 are the tile
 * layers, 4 the strongholds and 5 the findings, with object ids counted on through both groups.
 */
#include "world/formats/tiled/map_writer.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "world/cell_bytes.h"
#include "world/formats/tiled/base64.h"
#include "world/formats/tiled/layer_data.h"
#include "world/formats/tiled/tilesets.h"
#include "world/name_tables.h"
#include "world/position_records.h"

namespace tharn {

namespace {

using Json = nlohmann::ordered_json;

// What the map says of itself: Tiled's map format of its 1.8 release.
constexpr const char* kMapVersion = "1.8";
constexpr const char* kTiledVersion = "1.8.2";
// The map opens readable: the domains' swatches are hidden (ticked on in
// the layers panel, they lie over the terrain at half opacity), and the
// strongholds' objects carry no name, so that Tiled draws no label over
// them; what each is shows in its properties when it is selected.
constexpr double kDomainOpacity = 0.5;

// The first gid of each tileset, terrain, objects, domains.
constexpr std::uint32_t kTerrainFirstGid = 1;
// Gids 1 to 16 are left to the terrain and 17 to 32 to the objects. A tileset that outgrew its 16
// would run into the next one's gids.
constexpr std::uint32_t kObjectFirstGid = 17;
constexpr std::uint32_t kDomainFirstGid = 33;
// In the order of kTilesets, since the same layer number indexes both.
constexpr std::uint32_t kFirstGids[3] = {kTerrainFirstGid, kObjectFirstGid, kDomainFirstGid};

std::vector<std::uint32_t> LayerGids(const WorldImage& world, int layer) {
  return WorldLayerGids(world, layer, kFirstGids[layer]);
}

// The compression of a layer data format, and whether it is base64 at all.
std::string CompressionOf(const std::string& layerData) {
  // Plain base64 gives an empty string, but so does "csv", so the callers test for "csv" before
  // they ask.
  return layerData == "zlib" || layerData == "gzip" || layerData == "zstd" ? layerData : "";
}

// Both blocks as base64 text, ready to be property values.
struct Blocks {
  std::string one, two;
};
Blocks BlocksOf(const WorldImage& world) {
  // AssembleBlockOne works on the image it is called on, and the world is const here, so a copy is
  // assembled.
  WorldImage copy = world;
  copy.AssembleBlockOne();
  // The lengths are those the reading side demands, to the byte.
  return {EncodeBase64({copy.TransferBlock.Data(), copy.TransferBlock.Data() + kBlockOneBytes}),
          EncodeBase64({copy.AreaLayer.Data(), copy.AreaLayer.Data() + kAreaBytes})};
}

// A keep or citadel, with what the status panel shows of its cell and the
// records the editor's pick-up finds for it.
struct Stronghold {
  // Counted from 1, as the image counts; the map is given them less 1.
  int x, y;
  DecodedCell cell;
  // One for each of the two kRecordTables, in their order.
  std::string records[2];
};
// Goes row by row, and this order settles the objects' ids, so the same world gives the same ids
// each time.
std::vector<Stronghold> StrongholdsOf(const WorldImage& world) {
  std::vector<Stronghold> found;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      // The terrain alone decides whether a cell is a stronghold; the records are looked up
      // afterwards and may be missing.
      const DecodedCell cell = DecodeCell(world.MapGrid[CellIndex(x, y)], world.AreaLayer[CellIndex(x, y)]);
      if (!IsStronghold(cell.terrainIndex)) continue;
      Stronghold stronghold{x, y, cell, {}};
      for (int t = 0; t < 2; ++t) {
        const std::optional<int> entry = FindPositionEntry(world, kRecordTables[t], x, y);
        // The offset is there for the user to read; a stronghold without an entry in the table is
        // still written, with "none".
        stronghold.records[t] = entry ? "at block-1 offset " + std::to_string(*entry) : "none";
      }
      found.push_back(stronghold);
    }
  return found;
}

// The property's name comes from the table's, so that the two records of a stronghold stay apart
// in its list.
std::string RecordProperty(int table) { return std::string(kRecordTables[table].name) + " record"; }

// A finding's point stands in the middle of its cell, unnamed as the
// strongholds are, so that no label covers the map; its type says whether
// it counts against the world.
double PointX(const MapFinding& f) { return kTileSize * (f.x - 1) + kTileSize / 2.0; }
double PointY(const MapFinding& f) { return kTileSize * (f.y - 1) + kTileSize / 2.0; }
const char* FindingType(const MapFinding& f) { return f.problem ? "problem" : "note"; }
constexpr const char* kFindingKindProperty = "kind";
constexpr const char* kFindingWordsProperty = "description";

// --- JSON --------------------------------------------------------------

Json JsonProperty(const std::string& name, const Json& value) {
  // The type follows the value: a whole number becomes "int", and anything else is marked as a
  // string.
  return {{"name", name}, {"type", value.is_number_integer() ? "int" : "string"}, {"value", value}};
}

// The tileset is embedded in the map, with its image named by art.image. A tile's id is its code,
// so a gid in a layer is firstgid plus that id, and each tile carries its name as a property for
// the user to see.
Json JsonTileset(const Tileset& art, std::uint32_t firstgid) {
  Json tiles = Json::array();
  for (int code = 0; code < art.tiles; ++code)
    tiles.push_back({{"id", code}, {"properties", Json::array({JsonProperty("name", art.tileName(code))})}});
  Json tileset = {{"columns", art.columns},      {"firstgid", firstgid},          {"image", art.image},
                  {"imageheight", ImageHeight(art)}, {"imagewidth", ImageWidth(art)}, {"margin", 0},
                  {"name", art.name},            {"spacing", 0},                  {"tilecount", art.tiles},
                  {"tileheight", kTileSize},     {"tiles", tiles},                {"tilewidth", kTileSize}};
  // JSON writes the colour with a "#", where the XML below leaves it out.
  if (art.blackIsClear) tileset["transparentcolor"] = "#000000";
  return tileset;
}

// Stands in a layer's data until the document has been dumped; the finished rows then take its
// place.
std::string DataMark(int layer) { return "@data of layer " + std::to_string(layer) + "@"; }

// Builds the document as a JSON value and dumps it. The layers and objects come before the map
// itself, because nextobjectid is known only when both object groups have taken their ids.
std::vector<std::uint8_t> JsonMap(const WorldImage& world, const std::string& kind, const std::string& layerData,
                                  const std::vector<MapFinding>& findings) {
  Json layers = Json::array();
  std::string rows[3];
  for (int layer = 0; layer < 3; ++layer) {
    const std::vector<std::uint32_t> gids = LayerGids(world, layer);
    // An ordered_json keeps its keys as they were put in. The data keys go in first and the shared
    // ones after, which leaves the entry in alphabetical order.
    Json entry;
    if (layerData == "csv") {
      // Put in after the dump, a row a line, as Tiled lays it out.
      entry["data"] = DataMark(layer);
      // The brackets are part of the text, as it replaces a quoted string and must be a whole
      // array by itself. No encoding is named, since an array of gids is the default.
      rows[layer] = EncodeCsvGids(gids, kMapColumns);
      rows[layer].insert(rows[layer].begin(), '[');
      rows[layer].push_back(']');
    } else {
      // Empty for plain base64; JSON keeps the key in that case.
      entry["compression"] = CompressionOf(layerData);
      entry["data"] = EncodeBase64Gids(gids, CompressionOf(layerData));
      entry["encoding"] = "base64";
    }
    entry.update({{"height", kMapRows}, {"id", layer + 1}, {"name", kTilesets[layer].name},
                  {"opacity", layer == 2 ? kDomainOpacity : 1.0}, {"type", "tilelayer"}, {"visible", layer != 2},
                  {"width", kMapColumns}, {"x", 0}, {"y", 0}});
    layers.push_back(entry);
  }
  Json objects = Json::array();
  // Runs on through the findings below. With 12 strongholds and 3 findings the ids are 1 to 15,
  // and nextobjectid becomes 16.
  int id = 1;
  for (const Stronghold& s : StrongholdsOf(world)) {
    // The terrain and object indexes count from 1 and their name tables from 0, while the area id
    // is an index as it stands. X and Y record the cell the object was written for, so that a
    // later reading can tell whether it was dragged elsewhere.
    Json properties = Json::array({JsonProperty("stronghold", TerrainNames[s.cell.terrainIndex - 1]),
                                   JsonProperty("X", s.x - 1), JsonProperty("Y", s.y - 1),
                                   JsonProperty("area", AreaNames[s.cell.areaId]),
                                   JsonProperty("object", ObjectNames[s.cell.objectIndex - 1])});
    for (int t = 0; t < 2; ++t) properties.push_back(JsonProperty(RecordProperty(t), s.records[t]));
    // A rectangle over exactly one cell, from its upper left corner. Its middle falls inside the
    // cell, which is what the reading side goes by.
    objects.push_back({{"height", kTileSize}, {"id", id++}, {"name", ""},
                       {"properties", properties}, {"rotation", 0}, {"type", "stronghold"}, {"visible", true},
                       {"width", kTileSize}, {"x", kTileSize * (s.x - 1)}, {"y", kTileSize * (s.y - 1)}});
  }
  // A locked layer's objects cannot be picked in Tiled, so a stronghold is dragged only once the
  // user unlocks the layer.
  layers.push_back({{"draworder", "topdown"}, {"id", 4}, {"locked", true}, {"name", kStrongholdLayer},
                    {"objects", objects}, {"opacity", 1}, {"type", "objectgroup"}, {"visible", true},
                    {"x", 0}, {"y", 0}});
  // The layer is written even when there are no findings, with an empty list, so the layer ids
  // stay the same in every map.
  Json points = Json::array();
  for (const MapFinding& f : findings)
    points.push_back({{"height", 0}, {"id", id++}, {"name", ""}, {"point", true},
                      {"properties", Json::array({JsonProperty(kFindingKindProperty, f.kind),
                                                  JsonProperty(kFindingWordsProperty, f.description)})},
                      {"rotation", 0}, {"type", FindingType(f)}, {"visible", true}, {"width", 0},
                      {"x", PointX(f)}, {"y", PointY(f)}});
  layers.push_back({{"draworder", "topdown"}, {"id", 5}, {"locked", true}, {"name", kProblemLayer},
                    {"objects", points}, {"opacity", 1}, {"type", "objectgroup"}, {"visible", true},
                    {"x", 0}, {"y", 0}});
  const Blocks blocks = BlocksOf(world);
  Json tilesets = Json::array();
  for (int layer = 0; layer < 3; ++layer) tilesets.push_back(JsonTileset(kTilesets[layer], kFirstGids[layer]));
  // nextlayerid is one past the five ids given out above; another layer here means raising it in
  // both formats.
  const Json map = {{"compressionlevel", -1},
                    {"height", kMapRows},
                    {"infinite", false},
                    {"layers", layers},
                    {"nextlayerid", 6},
                    {"nextobjectid", id},
                    {"orientation", "orthogonal"},
                    {"properties", Json::array({JsonProperty(kBlockOneProperty, blocks.one),
                                                JsonProperty(kBlockTwoProperty, blocks.two),
                                                JsonProperty(kKindProperty, kind)})},
                    {"renderorder", "right-down"},
                    {"tiledversion", kTiledVersion},
                    {"tileheight", kTileSize},
                    {"tilesets", tilesets},
                    {"tilewidth", kTileSize},
                    {"type", "map"},
                    {"version", kMapVersion},
                    {"width", kMapColumns}};
  // dump(1) gives each element of an array a line of its own, which would make one line of every
  // cell; the marks keep the cells out of it.
  std::string text = map.dump(1) + "\n";
  for (int layer = 0; layer < 3; ++layer) {
    // Dumping the mark adds its quotes, so that they are replaced with it. For a layer in base64
    // nothing is found and nothing is changed.
    const std::string mark = Json(DataMark(layer)).dump();
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), rows[layer]);
  }
  return {text.begin(), text.end()};
}

// --- XML ---------------------------------------------------------------

void XmlProperty(pugi::xml_node properties, const char* name, const std::string& value, bool integer = false) {
  // A property without a type is a string to Tiled, so the type is written for whole numbers
  // alone. The value arrives as text either way.
  pugi::xml_node property = properties.append_child("property");
  property.append_attribute("name") = name;
  if (integer) property.append_attribute("type") = "int";
  property.append_attribute("value") = value.c_str();
}

// The same tileset as JsonTileset makes, with the image as an element of its own and the tiles'
// ids again equal to their codes.
void XmlTileset(pugi::xml_node map, const Tileset& art, std::uint32_t firstgid) {
  pugi::xml_node tileset = map.append_child("tileset");
  tileset.append_attribute("firstgid") = firstgid;
  tileset.append_attribute("name") = art.name;
  tileset.append_attribute("tilewidth") = kTileSize;
  tileset.append_attribute("tileheight") = kTileSize;
  tileset.append_attribute("tilecount") = art.tiles;
  tileset.append_attribute("columns") = art.columns;
  pugi::xml_node image = tileset.append_child("image");
  image.append_attribute("source") = art.image;
  if (art.blackIsClear) image.append_attribute("trans") = "000000";
  image.append_attribute("width") = ImageWidth(art);
  image.append_attribute("height") = ImageHeight(art);
  for (int code = 0; code < art.tiles; ++code) {
    pugi::xml_node tile = tileset.append_child("tile");
    tile.append_attribute("id") = code;
    XmlProperty(tile.append_child("properties"), "name", art.tileName(code));
  }
}

// Builds the tree in the order in which it is to be written, since pugixml saves children and
// attributes as they were appended: properties, tilesets, tile layers, then the two object groups.
std::vector<std::uint8_t> XmlMap(const WorldImage& world, const std::string& kind, const std::string& layerData,
                                 const std::vector<MapFinding>& findings) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node map = document.append_child("map");
  map.append_attribute("version") = kMapVersion;
  map.append_attribute("tiledversion") = kTiledVersion;
  map.append_attribute("orientation") = "orthogonal";
  map.append_attribute("renderorder") = "right-down";
  map.append_attribute("width") = kMapColumns;
  map.append_attribute("height") = kMapRows;
  map.append_attribute("tilewidth") = kTileSize;
  map.append_attribute("tileheight") = kTileSize;
  map.append_attribute("infinite") = 0;
  map.append_attribute("nextlayerid") = 6;
  // Gathered ahead of their group, because nextobjectid is an attribute of the map's own element
  // and needs their number now. 12 strongholds and 3 findings give 16, the value JsonMap reaches
  // by counting.
  const std::vector<Stronghold> strongholds = StrongholdsOf(world);
  map.append_attribute("nextobjectid") = static_cast<int>(strongholds.size() + findings.size()) + 1;
  const Blocks blocks = BlocksOf(world);
  pugi::xml_node properties = map.append_child("properties");
  XmlProperty(properties, kBlockOneProperty, blocks.one);
  XmlProperty(properties, kBlockTwoProperty, blocks.two);
  XmlProperty(properties, kKindProperty, kind);
  for (int layer = 0; layer < 3; ++layer) XmlTileset(map, kTilesets[layer], kFirstGids[layer]);
  // The tile layers follow the tilesets, and their gids are counted from the same kFirstGids that
  // the tilesets were just given.
  for (int layer = 0; layer < 3; ++layer) {
    pugi::xml_node node = map.append_child("layer");
    node.append_attribute("id") = layer + 1;
    node.append_attribute("name") = kTilesets[layer].name;
    node.append_attribute("width") = kMapColumns;
    node.append_attribute("height") = kMapRows;
    // Opacity and visibility are written just where they differ from Tiled's defaults, which are
    // full and shown.
    if (layer == 2) {
      node.append_attribute("opacity") = kDomainOpacity;
      node.append_attribute("visible") = 0;
    }
    pugi::xml_node data = node.append_child("data");
    const std::vector<std::uint32_t> gids = LayerGids(world, layer);
    // Here both forms name their encoding: data without one would be read as a list of <tile>
    // elements.
    if (layerData == "csv") {
      data.append_attribute("encoding") = "csv";
      data.append_child(pugi::node_pcdata).set_value(EncodeCsvGids(gids, kMapColumns).c_str());
    } else {
      data.append_attribute("encoding") = "base64";
      // Left out for plain base64, as an absent attribute means no compression.
      if (!CompressionOf(layerData).empty()) data.append_attribute("compression") = CompressionOf(layerData).c_str();
      data.append_child(pugi::node_pcdata).set_value(("\n   " + EncodeBase64Gids(gids, CompressionOf(layerData)) + "\n  ").c_str());
    }
  }
  pugi::xml_node group = map.append_child("objectgroup");
  group.append_attribute("id") = 4;
  group.append_attribute("name") = kStrongholdLayer;
  group.append_attribute("locked") = 1;
  // Shared by both groups, as object ids are unique in the whole map; it must end at the
  // nextobjectid written above.
  int id = 1;
  for (const Stronghold& s : strongholds) {
    pugi::xml_node object = group.append_child("object");
    object.append_attribute("id") = id++;
    object.append_attribute("type") = "stronghold";
    // The cell counts from 1 and pixels from 0, so column 1 begins at x 0.
    object.append_attribute("x") = kTileSize * (s.x - 1);
    object.append_attribute("y") = kTileSize * (s.y - 1);
    object.append_attribute("width") = kTileSize;
    object.append_attribute("height") = kTileSize;
    pugi::xml_node list = object.append_child("properties");
    XmlProperty(list, "stronghold", TerrainNames[s.cell.terrainIndex - 1]);
    // Written as text and marked as int, to match the numbers in the JSON form.
    XmlProperty(list, "X", std::to_string(s.x - 1), true);
    XmlProperty(list, "Y", std::to_string(s.y - 1), true);
    XmlProperty(list, "area", AreaNames[s.cell.areaId]);
    XmlProperty(list, "object", ObjectNames[s.cell.objectIndex - 1]);
    for (int t = 0; t < 2; ++t) XmlProperty(list, RecordProperty(t).c_str(), s.records[t]);
  }
  // As in JSON, the group is there even when it has nothing to hold.
  pugi::xml_node points = map.append_child("objectgroup");
  points.append_attribute("id") = 5;
  points.append_attribute("name") = kProblemLayer;
  points.append_attribute("locked") = 1;
  for (const MapFinding& f : findings) {
    pugi::xml_node object = points.append_child("object");
    object.append_attribute("id") = id++;
    object.append_attribute("type") = FindingType(f);
    object.append_attribute("x") = PointX(f);
    object.append_attribute("y") = PointY(f);
    pugi::xml_node list = object.append_child("properties");
    XmlProperty(list, kFindingKindProperty, f.kind);
    XmlProperty(list, kFindingWordsProperty, f.description);
    // The empty point element makes the object a point; JSON says the same with a flag.
    object.append_child("point");
  }
  std::ostringstream text;
  document.save(text, " ", pugi::format_indent, pugi::encoding_utf8);
  const std::string bytes = text.str();
  return {bytes.begin(), bytes.end()};
}

}  // namespace

// An object 0 is an empty cell, so that Tiled shows only the cells that hold
// something.
std::vector<std::uint32_t> WorldLayerGids(const WorldImage& world, int layer, std::uint32_t firstgid) {
  // One gid for each cell, in the image's order. The cells count from 1 and the vector from 0, so
  // cell i lands at i - 1.
  std::vector<std::uint32_t> gids;
  gids.reserve(kMapCells);
  for (int i = 1; i <= kMapCells; ++i) {
    const DecodedCell cell = DecodeCell(world.MapGrid[i], world.AreaLayer[i]);
    // Terrain and object indexes count from 1 and are brought down to codes from 0; the area id is
    // one already.
    const int code = layer == 0 ? cell.terrainIndex - 1 : layer == 1 ? cell.objectIndex - 1 : cell.areaId;
    // With firstgid 17, object index 4 is code 3 and gid 20, while index 1 is code 0 and becomes
    // gid 0, Tiled's empty cell. In the other two layers code 0 is a tile like the rest and gets
    // firstgid itself.
    gids.push_back(layer == 1 && code == 0 ? 0 : firstgid + static_cast<std::uint32_t>(code));
  }
  return gids;
}

// Any format other than Json is written as XML. The layerData word chooses how the cells are
// stored and leaves the blocks in the properties alone, which are plain base64 in either case.
std::vector<std::uint8_t> WriteTiledMap(const WorldImage& world, const std::string& kind, MapFormat format,
                                        const std::string& layerData, const std::vector<MapFinding>& findings) {
  return format == MapFormat::Json ? JsonMap(world, kind, layerData, findings)
                                   : XmlMap(world, kind, layerData, findings);
}

}  // namespace tharn
