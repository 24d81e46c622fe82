/*
 * Turns the bytes of a JSON or XML map into a TiledMap, with one reader and one set of helpers for
 * each syntax. Both readers take the map's shape first and stop there, without a fault, when it is
 * not a world's size; only otherwise do they read properties, tilesets, layers and strongholds. A
 * helper that refuses writes the shared Reason and returns false, which is passed straight up, so
 * the first fault ends the reading. ReadTiledMap drops the bool and returns the Reason; on a fault
 * the map may be partly filled.
 */
#include "world/formats/tiled/map_reader.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "world/cell_bytes.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/tiled/layer_data.h"
#include "world/formats/tiled/tileset_sources.h"

namespace tharn {

namespace {

using Json = nlohmann::json;

// The lengths are compared first because name.size() - end.size() is unsigned and would wrap for a
// name shorter than the extension.
bool EndsWith(const std::string& name, const char* extension) {
  const std::string end = extension;
  return name.size() >= end.size() && SameIgnoringCase(name.substr(name.size() - end.size()), end);
}

// A fault found while reading: the reason, once, with the part of the map
// it is in.
struct Refusal {
  Reason& reason;
  bool operator()(Fault fault, const std::string& part = "", const std::string& words = "") {
    // Replaces the whole reason, and the constant false lets a caller record the fault and leave
    // with one "return fault(...)".
    reason = {.fault = fault, .words = words, .part = part};
    return false;
  }
};

// Only a map of a world's size is read on: one of another size is refused on
// its shape alone (map_world.h), so that nothing it claims is allocated.
bool WorldSized(const TiledMap& map) { return map.width == kMapColumns && map.height == kMapRows; }

// A finite map's layers are the map's size; the cells of one are only
// unpacked once its claimed size is that.
bool MapSized(const TiledMap& map, const TiledLayer& layer) {
  return layer.width == map.width && layer.height == map.height;
}

// --- JSON --------------------------------------------------------------

bool JsonInt(const Json& object, const char* key, long long& value) {
  // A failure leaves value untouched, as in JsonText, so a caller's default survives. A number
  // written as 16.0 is a float to the parser and is refused.
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return false;
  value = it->get<long long>();
  return true;
}

bool JsonText(const Json& object, const char* key, std::string& value) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return false;
  value = it->get<std::string>();
  return true;
}

bool JsonSize(const Json& object, const char* key, int& value) {
  long long number = 0;
  // Zero passes, and so does 1048576 (1 << 20) itself; the upper bound keeps the cast to int
  // lossless.
  if (!JsonInt(object, key, number) || number < 0 || number > 1 << 20) return false;
  value = static_cast<int>(number);
  return true;
}

// An external tileset of a JSON map, as either kind of tileset file.
bool JsonTilesetFile(const std::string& source, const std::vector<std::uint8_t>& bytes, TiledTileset& tileset,
                     Reason& reason) {
  // Reads only the name and the tile count, since firstgid belongs to the map and is set by
  // JsonTileset. Any extension but .tsx is parsed as JSON.
  Refusal fault{reason};
  if (EndsWith(source, ".tsx")) {
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size())) return fault(Fault::TilesetDamaged, source);
    const pugi::xml_node node = document.child("tileset");
    tileset.name = node.attribute("name").as_string();
    tileset.tilecount = node.attribute("tilecount").as_uint();
    if (!node || tileset.name.empty()) return fault(Fault::TilesetMissing, source);
    return true;
  }
  // The last argument turns exceptions off: broken text comes back as a discarded value instead of
  // a throw.
  const Json external = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (external.is_discarded() || !external.is_object()) return fault(Fault::TilesetDamaged, source);
  long long tilecount = 0;
  if (!JsonText(external, "name", tileset.name) || !JsonInt(external, "tilecount", tilecount) || tilecount < 0 ||
      tilecount > 1 << 20)
    return fault(Fault::TilesetWithoutCount);
  tileset.tilecount = static_cast<std::uint32_t>(tilecount);
  return true;
}

bool JsonTileset(const Json& entry, TilesetSources& sources, TiledTileset& tileset, Reason& reason) {
  Refusal fault{reason};
  long long firstgid = 0;
  // Tiled uses gid 0 for an empty cell and the top four bits of a gid for flags, so a first gid
  // lies from 1 to 0x0FFFFFFF.
  if (!entry.is_object() || !JsonInt(entry, "firstgid", firstgid) || firstgid < 1 || firstgid > 0x0FFFFFFF)
    return fault(Fault::TilesetWithoutFirstGid);
  tileset.firstgid = static_cast<std::uint32_t>(firstgid);
  // source lives only for this if statement and the callback holds it by reference, so the
  // callback must not be kept after Read returns. An entry with no source has to carry its own
  // name and count, read below.
  if (std::string source; JsonText(entry, "source", source))
    return sources.Read(
        source,
        [&source](const std::vector<std::uint8_t>& bytes, TiledTileset& read, Reason& why) {
          return JsonTilesetFile(source, bytes, read, why);
        },
        tileset, reason);
  long long tilecount = 0;
  if (!JsonText(entry, "name", tileset.name) || !JsonInt(entry, "tilecount", tilecount) || tilecount < 0 ||
      tilecount > 1 << 20)
    return fault(Fault::TilesetWithoutCount);
  tileset.tilecount = static_cast<std::uint32_t>(tilecount);
  return true;
}

bool JsonLayer(const Json& entry, const TiledMap& map, TiledLayer& layer, Reason& reason) {
  Refusal fault{reason};
  JsonText(entry, "name", layer.name);
  // Checked before width and height, so a chunked layer gets this reason whatever size it states.
  if (entry.contains("chunks")) return fault(Fault::LayerInChunks, layer.name);
  if (!JsonSize(entry, "width", layer.width) || !JsonSize(entry, "height", layer.height))
    return fault(Fault::LayerWithoutSize, layer.name);
  // Has to come before any decoding: the count passed to DecodeBase64Gids, and with it the
  // unpacking buffer, is then bounded by the world's size.
  if (!MapSized(map, layer)) return fault(Fault::MapLayerSize, layer.name);
  const auto data = entry.find("data");
  if (data == entry.end()) return fault(Fault::LayerWithoutData, layer.name);
  // A layer that names no encoding is taken as a plain array of gids: JsonText then leaves "csv"
  // in place.
  std::string encoding = "csv", compression;
  JsonText(entry, "encoding", encoding);
  JsonText(entry, "compression", compression);
  if (encoding == "csv" && data->is_array()) {
    for (const Json& gid : *data) {
      // The parser stores 5 as unsigned, -1 as signed and 5.0 as a float, so the first test alone
      // refuses the latter two before get is called.
      if (!gid.is_number_unsigned() || gid.get<std::uint64_t>() > 0xFFFFFFFFu)
        return fault(Fault::LayerNoGid, layer.name);
      layer.gids.push_back(static_cast<std::uint32_t>(gid.get<std::uint64_t>()));
    }
    return true;
  }
  if (encoding == "base64" && data->is_string()) {
    const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    if (DecodeBase64Gids(data->get<std::string>(), compression, count, layer.gids, reason)) return true;
    reason.part = layer.name;
    return false;
  }
  return fault(Fault::LayerEncoding, layer.name, encoding);
}

double JsonNumber(const Json& object, const char* key) {
  const auto it = object.find(key);
  // A missing or non-numeric value counts as 0, so an object's geometry never refuses the map.
  return it != object.end() && it->is_number() ? it->get<double>() : 0;
}

// The objects of the strongholds layer, with the cells their properties name.
void JsonStrongholds(const Json& group, TiledMap& map) {
  // Nothing here can refuse the map: entries of the wrong type are passed over, and an object
  // without usable properties is still added with the default x and y.
  const auto objects = group.find("objects");
  if (objects == group.end() || !objects->is_array()) return;
  for (const Json& object : *objects) {
    if (!object.is_object()) continue;
    TiledStronghold stronghold{.left = JsonNumber(object, "x"), .top = JsonNumber(object, "y"),
                               .width = JsonNumber(object, "width"), .height = JsonNumber(object, "height")};
    if (const auto properties = object.find("properties"); properties != object.end() && properties->is_array())
      for (const Json& property : *properties) {
        std::string name;
        long long value = 0;
        if (!property.is_object() || !JsonText(property, "name", name) || !JsonInt(property, "value", value) ||
            value < 0 || value > 1 << 20)
          continue;
        // The names are case-sensitive: "X" and "Y" are properties, distinct from the object's own
        // "x" and "y", which give its left and top.
        if (name == "X") stronghold.x = static_cast<int>(value);
        if (name == "Y") stronghold.y = static_cast<int>(value);
      }
    map.strongholds.push_back(stronghold);
  }
}

bool ReadJsonMap(const std::vector<std::uint8_t>& bytes, FileService& files, const std::string& mapPath,
                 TiledMap& map, Reason& reason) {
  Refusal fault{reason};
  const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fault(Fault::MapDamaged, "", "JSON");
  JsonText(root, "orientation", map.orientation);
  if (!JsonSize(root, "width", map.width) || !JsonSize(root, "height", map.height) ||
      !JsonSize(root, "tilewidth", map.tilewidth) || !JsonSize(root, "tileheight", map.tileheight))
    return fault(Fault::MapWithoutSize);
  // Takes a boolean or a number: false and 0 mean finite, true and 1 infinite. A value of another
  // kind, such as a string or null, counts as infinite, and an absent key keeps the default.
  if (const auto infinite = root.find("infinite"); infinite != root.end())
    map.infinite = infinite->is_boolean() ? infinite->get<bool>() : !infinite->is_number() || *infinite != 0;
  // Success here means only that the shape was read. Properties, tilesets and layers are still
  // empty, so the caller has to check width and height before using them.
  if (!WorldSized(map)) return true;
  if (const auto properties = root.find("properties"); properties != root.end() && properties->is_array())
    for (const Json& property : *properties) {
      std::string name, value;
      if (property.is_object() && JsonText(property, "name", name) && JsonText(property, "value", value))
        map.properties[name] = value;
    }
  TilesetSources sources(files, mapPath);
  if (const auto tilesets = root.find("tilesets"); tilesets != root.end() && tilesets->is_array())
    for (const Json& entry : *tilesets) {
      TiledTileset tileset;
      if (!JsonTileset(entry, sources, tileset, reason)) return false;
      map.tilesets.push_back(tileset);
    }
  if (const auto layers = root.find("layers"); layers != root.end() && layers->is_array())
    for (const Json& entry : *layers) {
      std::string type, name;
      // Only the object group with the strongholds' name is read. Other object groups fall through
      // to the next test, which skips them because their type is not "tilelayer"; a layer of type
      // "group" is skipped there too, with whatever it holds.
      if (entry.is_object() && JsonText(entry, "type", type) && type == "objectgroup" &&
          JsonText(entry, "name", name) && name == kStrongholdLayer) {
        JsonStrongholds(entry, map);
        continue;
      }
      if (!entry.is_object() || !JsonText(entry, "type", type) || type != "tilelayer") continue;
      TiledLayer layer;
      if (!JsonLayer(entry, map, layer, reason)) return false;
      map.layers.push_back(std::move(layer));
    }
  return true;
}

// --- XML ---------------------------------------------------------------

bool XmlSize(const pugi::xml_node& node, const char* name, int& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  const std::string text = attribute.as_string();
  // Digits only, so a sign, a blank or a decimal point fails, as does a missing attribute, which
  // reads as "". Seven digits, at most 9999999, fit an int.
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = attribute.as_int();
  return true;
}

// A tileset element's name and tile count.
bool XmlTilesetBody(const pugi::xml_node& body, TiledTileset& tileset, Reason& reason) {
  int count = 0;
  tileset.name = body.attribute("name").as_string();
  // Serves a tileset written in the map and the root of a .tsx file alike; an absent element
  // arrives as a null node and is refused by the first test.
  if (!body || tileset.name.empty() || !XmlSize(body, "tilecount", count))
    return Refusal{reason}(Fault::TilesetWithoutCount);
  tileset.tilecount = static_cast<std::uint32_t>(count);
  return true;
}

// An external tileset of an XML map, as either kind of tileset file.
bool XmlTilesetFile(const std::string& source, const std::vector<std::uint8_t>& bytes, TiledTileset& tileset,
                    Reason& reason) {
  Refusal fault{reason};
  if (EndsWith(source, ".tsx")) {
    pugi::xml_document external;
    if (!external.load_buffer(bytes.data(), bytes.size())) return fault(Fault::TilesetDamaged, source);
    return XmlTilesetBody(external.child("tileset"), tileset, reason);
  }
  const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  long long count = 0;
  if (json.is_discarded() || !json.is_object() || !JsonText(json, "name", tileset.name) ||
      !JsonInt(json, "tilecount", count) || count < 0 || count > 1 << 20)
    return fault(Fault::TilesetDamaged, source);
  tileset.tilecount = static_cast<std::uint32_t>(count);
  return true;
}

bool XmlTileset(const pugi::xml_node& node, TilesetSources& sources, TiledTileset& tileset, Reason& reason) {
  Refusal fault{reason};
  int firstgid = 0;
  // XmlSize's seven digits already keep firstgid below the flag bits, so only 0 is left to refuse.
  if (!XmlSize(node, "firstgid", firstgid) || firstgid < 1) return fault(Fault::TilesetWithoutFirstGid);
  tileset.firstgid = static_cast<std::uint32_t>(firstgid);
  const std::string source = node.attribute("source").as_string();
  if (!source.empty())
    return sources.Read(
        source,
        [&source](const std::vector<std::uint8_t>& bytes, TiledTileset& read, Reason& why) {
          return XmlTilesetFile(source, bytes, read, why);
        },
        tileset, reason);
  return XmlTilesetBody(node, tileset, reason);
}

bool XmlLayer(const pugi::xml_node& node, const TiledMap& map, TiledLayer& layer, Reason& reason) {
  Refusal fault{reason};
  layer.name = node.attribute("name").as_string();
  if (!XmlSize(node, "width", layer.width) || !XmlSize(node, "height", layer.height))
    return fault(Fault::LayerWithoutSize, layer.name);
  if (!MapSized(map, layer)) return fault(Fault::MapLayerSize, layer.name);
  const pugi::xml_node data = node.child("data");
  if (!data) return fault(Fault::LayerWithoutData, layer.name);
  // A chunked layer holds its cells in chunk elements rather than in the data's own text, so it is
  // stopped before that text is decoded.
  if (data.child("chunk")) return fault(Fault::LayerInChunks, layer.name);
  const std::string encoding = data.attribute("encoding").as_string();
  const std::string compression = data.attribute("compression").as_string();
  if (encoding.empty()) {
    // The oldest form: one element a cell.
    for (const pugi::xml_node& tile : data.children("tile")) {
      // A tile without the attribute becomes "0", an empty cell; an attribute that is present but
      // empty is refused below.
      const std::string gid = tile.attribute("gid").as_string("0");
      // Ten digits are enough for 4294967295 and cannot overflow std::stoull, so it is reached
      // only with text it converts without throwing.
      if (gid.empty() || gid.size() > 10 || gid.find_first_not_of("0123456789") != std::string::npos ||
          std::stoull(gid) > 0xFFFFFFFFu)
        return fault(Fault::LayerNoGid, layer.name);
      layer.gids.push_back(static_cast<std::uint32_t>(std::stoull(gid)));
    }
    return true;
  }
  const std::string text = data.child_value();
  const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  // Each decoder sets reason when it fails, while an unknown encoding leaves it ok, and the test
  // of reason.ok() tells the two apart. That needs reason to be ok on entry, which holds because
  // reading stops at the first fault.
  if (encoding == "csv" && DecodeCsvGids(text, layer.gids, reason)) return true;
  if (encoding == "base64" && DecodeBase64Gids(text, compression, count, layer.gids, reason)) return true;
  if (!reason.ok()) {
    reason.part = layer.name;
    return false;
  }
  return fault(Fault::LayerEncoding, layer.name, encoding);
}

void XmlStrongholds(const pugi::xml_node& group, TiledMap& map) {
  for (const pugi::xml_node& object : group.children("object")) {
    TiledStronghold stronghold{.left = object.attribute("x").as_double(), .top = object.attribute("y").as_double(),
                               .width = object.attribute("width").as_double(),
                               .height = object.attribute("height").as_double()};
    for (const pugi::xml_node& property : object.child("properties").children("property")) {
      const std::string name = property.attribute("name").as_string();
      int value = 0;
      if (!XmlSize(property, "value", value)) continue;
      if (name == "X") stronghold.x = value;
      if (name == "Y") stronghold.y = value;
    }
    map.strongholds.push_back(stronghold);
  }
}

bool ReadXmlMap(const std::vector<std::uint8_t>& bytes, FileService& files, const std::string& mapPath,
                TiledMap& map, Reason& reason) {
  Refusal fault{reason};
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size())) return fault(Fault::MapDamaged, "", "XML");
  const pugi::xml_node root = document.child("map");
  if (!root) return fault(Fault::MapWithoutRoot);
  map.orientation = root.attribute("orientation").as_string();
  if (!XmlSize(root, "width", map.width) || !XmlSize(root, "height", map.height) ||
      !XmlSize(root, "tilewidth", map.tilewidth) || !XmlSize(root, "tileheight", map.tileheight))
    return fault(Fault::MapWithoutSize);
  map.infinite = root.attribute("infinite").as_int() != 0;
  if (!WorldSized(map)) return true;
  for (const pugi::xml_node& property : root.child("properties").children("property")) {
    // Tested for presence, not content: value="" stays an empty text, and only an absent attribute
    // falls back to the element's text.
    const pugi::xml_attribute value = property.attribute("value");
    // A text of several lines is the element's own text.
    map.properties[property.attribute("name").as_string()] = value ? value.as_string() : property.child_value();
  }
  TilesetSources sources(files, mapPath);
  for (const pugi::xml_node& node : root.children("tileset")) {
    TiledTileset tileset;
    if (!XmlTileset(node, sources, tileset, reason)) return false;
    map.tilesets.push_back(tileset);
  }
  for (const pugi::xml_node& node : root.children("layer")) {
    TiledLayer layer;
    if (!XmlLayer(node, map, layer, reason)) return false;
    map.layers.push_back(std::move(layer));
  }
  // Strongholds go to a list of their own, so reading them after the tile layers gives the same
  // result as the JSON reader, which takes both in file order.
  for (const pugi::xml_node& group : root.children("objectgroup"))
    if (std::string(group.attribute("name").as_string()) == kStrongholdLayer) XmlStrongholds(group, map);
  return true;
}

}  // namespace

Reason ReadTiledMap(const std::vector<std::uint8_t>& bytes, MapFormat format, FileService& files,
                    const std::string& mapPath, TiledMap& map) {
  // Clears what an earlier read left, since the readers append to the lists and may leave fields
  // they do not find as they were.
  map = TiledMap{};
  Reason reason;
  if (format == MapFormat::Json) ReadJsonMap(bytes, files, mapPath, map, reason);
  else ReadXmlMap(bytes, files, mapPath, map, reason);
  return reason;
}

}  // namespace tharn
