/*
 * Puts a world into a map that already exists, touching just the parts that show the world.
 * UpdateTiledMap first reads the map and takes it as a world's, so that the two updaters run on a
 * map that has passed those checks. It then fills a Fresh with gids counted from the map's own
 * tilesets and with a whole new map from the writer, in the same format. UpdateJson or UpdateXml
 * parses the original bytes again, copies the fresh parts over the old ones by name, and writes
 * the document out, so whatever has no known name goes through as it was parsed.
 */
#include "world/formats/tiled/map_update.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "world/formats/tiled/layer_data.h"
#include "world/formats/tiled/map_reader.h"
#include "world/formats/tiled/map_world.h"
#include "world/formats/tiled/map_writer.h"
#include "world/formats/tiled/tiled_format.h"
#include "world/formats/tiled/tilesets.h"

namespace tharn {

namespace {

using Json = nlohmann::ordered_json;

// What the world gives the map: each tile layer's gids, with the map's own
// tilesets, and the map of the world as the writer makes it, whose blocks
// and strongholds are taken over.
struct Fresh {
  // Indexed as kTilesets is. An updater takes the cells from here and not from the fresh map,
  // whose gids follow the writer's own first gids.
  std::vector<std::uint32_t> gids[3];
  std::vector<std::uint8_t> map;
};

// The compression a layer's base64 is written again with: its own, where the
// writer makes it, and zlib for one it does not.
std::string CompressionFor(const std::string& compression) {
  // An empty name counts as made: it means base64 without compression and stays so.
  const bool made = compression.empty() || compression == "zlib" || compression == "gzip" ||
                    (compression == "zstd" && ZstdLayersAvailable());
  return made ? compression : "zlib";
}

// The layer's index in kTilesets, or -1 for a layer of another name, which the updaters pass over.
int LayerOf(const std::string& name) {
  for (int layer = 0; layer < 3; ++layer)
    if (name == kTilesets[layer].name) return layer;
  return -1;
}

// The kind property is not among these: the writer was given the map's own kind, so it would come
// out the same.
bool IsWorldProperty(const std::string& name) { return name == kBlockOneProperty || name == kBlockTwoProperty; }

// --- JSON --------------------------------------------------------------

std::string DataMark(int layer) { return "@data of layer " + std::to_string(layer) + "@"; }

// The original is parsed without exceptions: text that is no JSON gives a discarded value, which
// is no object and so becomes a reason. The fresh map comes from the writer and is parsed without
// that precaution.
Reason UpdateJson(const std::vector<std::uint8_t>& bytes, const Fresh& fresh, std::vector<std::uint8_t>& updated) {
  Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  const Json made = Json::parse(fresh.map.begin(), fresh.map.end());
  if (!root.is_object()) return {.fault = Fault::MapDamaged, .words = "JSON"};
  for (Json& property : root["properties"]) {
    const std::string name = property.value("name", "");
    if (!IsWorldProperty(name)) continue;
    for (const Json& given : made["properties"])
      if (given["name"] == name) property["value"] = given["value"];
  }
  // The text of the CSV layers' arrays, held back until the document is dumped. An entry stays
  // empty for a layer kept in base64.
  std::string rows[3];
  // New objects take ids from the map's own counter, so that they do not meet the ids of objects
  // in other layers. With a counter of 120 and 12 strongholds, they get 120 to 131 and 132 is
  // written back.
  long long nextId = root.value("nextobjectid", 1LL);
  for (Json& layer : root["layers"]) {
    const std::string name = layer.value("name", "");
    const std::string type = layer.value("type", "");
    if (type == "objectgroup" && name == kStrongholdLayer) {
      // The list is replaced whole, so any other object put into this layer goes too. The layer's
      // remaining keys stay.
      Json objects = Json::array();
      for (const Json& group : made["layers"])
        if (group.value("name", "") == kStrongholdLayer)
          for (Json object : group["objects"]) {
            object["id"] = nextId++;
            objects.push_back(object);
          }
      layer["objects"] = objects;
      continue;
    }
    const int l = LayerOf(name);
    if (type != "tilelayer" || l < 0) continue;
    // A layer that names no encoding holds a plain array of gids, which JSON maps count as CSV.
    if (layer.value("encoding", "csv") == "csv") {
      layer["data"] = DataMark(l);
      // Built up in place: GCC 12 at -O3 warns falsely (-Wrestrict) of "[" + a temporary.
      rows[l] = "[";
      rows[l] += EncodeCsvGids(fresh.gids[l], kMapColumns);
      rows[l] += "]";
    } else {
      const std::string compression = CompressionFor(layer.value("compression", ""));
      // Set even when empty, which in JSON stands for no compression; the old value may have been
      // one the writer does not make.
      layer["compression"] = compression;
      layer["data"] = EncodeBase64Gids(fresh.gids[l], compression);
    }
  }
  root["nextobjectid"] = nextId;
  std::string text = root.dump(1) + "\n";
  for (int l = 0; l < 3; ++l) {
    // The mark is dumped too, so that the search includes its quotes. Replacing them along with it
    // leaves an array where a string stood. A layer in base64 has no mark, and the search passes
    // it by.
    const std::string mark = Json(DataMark(l)).dump();
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), rows[l]);
  }
  updated.assign(text.begin(), text.end());
  return {};
}

// --- XML ---------------------------------------------------------------

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
  // An attribute that is there keeps its place among the others; a missing one is added at the
  // end.
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) attribute = node.append_attribute(name);
  attribute.set_value(value.c_str());
}

Reason UpdateXml(const std::vector<std::uint8_t>& bytes, const Fresh& fresh, std::vector<std::uint8_t>& updated) {
  pugi::xml_document document, made;
  if (!document.load_buffer(bytes.data(), bytes.size()) || !made.load_buffer(fresh.map.data(), fresh.map.size()))
    return {.fault = Fault::MapDamaged, .words = "XML"};
  // pugixml nodes are handles into their document, so what is set through map changes document
  // itself.
  pugi::xml_node map = document.child("map");
  const pugi::xml_node given = made.child("map");
  for (pugi::xml_node property : map.child("properties").children("property")) {
    const std::string name = property.attribute("name").as_string();
    if (!IsWorldProperty(name)) continue;
    const pugi::xml_node value = given.child("properties").find_child_by_attribute("property", "name", name.c_str());
    property.attribute("value").set_value(value.attribute("value").as_string());
  }
  int nextId = map.attribute("nextobjectid").as_int(1);
  for (pugi::xml_node layer : map.children("layer")) {
    const int l = LayerOf(layer.attribute("name").as_string());
    if (l < 0) continue;
    // The old cells go first, whether text or <tile> elements, since the new text is appended. The
    // encoding is an attribute and outlives this.
    pugi::xml_node data = layer.child("data");
    while (data.first_child()) data.remove_child(data.first_child());
    const std::string encoding = data.attribute("encoding").as_string();
    if (encoding == "csv") {
      data.append_child(pugi::node_pcdata).set_value(EncodeCsvGids(fresh.gids[l], kMapColumns).c_str());
      continue;
    }
    // The old form, a <tile> for each cell, is written as base64.
    SetAttribute(data, "encoding", "base64");
    const std::string compression = CompressionFor(data.attribute("compression").as_string());
    // XML says no compression by leaving the attribute out, where JSON has an empty string.
    if (compression.empty()) data.remove_attribute("compression");
    else SetAttribute(data, "compression", compression);
    const std::string text = "\n   " + EncodeBase64Gids(fresh.gids[l], compression) + "\n  ";
    data.append_child(pugi::node_pcdata).set_value(text.c_str());
  }
  // Just the object elements are exchanged; the group keeps its attributes and properties. A map
  // without this group gets none.
  if (pugi::xml_node group = map.find_child_by_attribute("objectgroup", "name", kStrongholdLayer)) {
    while (pugi::xml_node object = group.child("object")) group.remove_child(object);
    const pugi::xml_node strongholds = given.find_child_by_attribute("objectgroup", "name", kStrongholdLayer);
    // append_copy makes a deep copy in this document, and its id is then replaced by one from the
    // map's counter.
    for (const pugi::xml_node object : strongholds.children("object"))
      group.append_copy(object).attribute("id").set_value(nextId++);
  }
  // Written back after the objects have taken their ids. A map without the attribute is left
  // without it.
  if (pugi::xml_attribute next = map.attribute("nextobjectid")) next.set_value(nextId);
  std::ostringstream text;
  document.save(text, " ", pugi::format_indent, pugi::encoding_utf8);
  const std::string written = text.str();
  updated.assign(written.begin(), written.end());
  return {};
}

}  // namespace

Reason UpdateTiledMap(const std::vector<std::uint8_t>& map, MapFormat format, FileService& files,
                      const std::string& mapPath, const WorldImage& world, std::vector<std::uint8_t>& updated) {
  TiledMap tiled;
  if (Reason reason = ReadTiledMap(map, format, files, mapPath, tiled); !reason.ok()) return reason;
  // Taken for its checks alone: past them, the map has its kind property and a layer and tileset
  // for each of the three names, which the steps below rely on. A refusal leaves updated
  // untouched.
  MapWorld carried;
  if (Reason reason = TakeMapWorld(tiled, carried); !reason.ok()) return reason;
  Fresh fresh;
  // A tileset may begin at any gid in the user's map. Where terrain begins at 101, code 3 is
  // written as 104.
  for (int layer = 0; layer < 3; ++layer)
    for (const TiledTileset& tileset : tiled.tilesets)
      if (tileset.name == kTilesets[layer].name) fresh.gids[layer] = WorldLayerGids(world, layer, tileset.firstgid);
  fresh.map = WriteTiledMap(world, tiled.properties[kKindProperty], format);
  return format == MapFormat::Json ? UpdateJson(map, fresh, updated) : UpdateXml(map, fresh, updated);
}

}  // namespace tharn
