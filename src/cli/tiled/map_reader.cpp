/*
 * Reads a Tiled map, JSON or XML, into a TiledMap. Both readers take the same path: size and
 * orientation, properties, tilesets, then tile layers, whose gids end up in one flat list per
 * layer. A tileset kept in its own file is opened on the way, and its ending, not the map's
 * format, decides how it is parsed. The first fault ends the reading: the helper that meets it
 * puts a sentence into reason and returns false, and its callers pass that up unchanged.
 */
#include "cli/tiled/map_reader.h"

#include "wording/reason_words.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "cli/tiled/layer_data.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/world_exchange.h"

namespace tharn {

namespace {

using Json = nlohmann::json;

bool EndsWith(const std::string& name, const char* extension) {
  // The length test keeps the subtraction from wrapping on short names. Letter case does not
  // count, so "MAP.TMX" ends with ".tmx".
  const std::string end = extension;
  return name.size() >= end.size() && SameIgnoringCase(name.substr(name.size() - end.size()), end);
}

// A fault found while reading: the reason, once, with the place it is in.
struct Fault {
  // This refers to the caller's own string, so the words outlive the fault object. The call
  // returns false so that a reader can report and leave in one statement.
  std::string& reason;
  bool operator()(const std::string& what) {
    reason = what;
    return false;
  }
};

// An external tileset's file, beside the map unless its path is absolute.
bool ReadTilesetFile(FileService& files, const std::string& mapPath, const std::string& source,
                     std::vector<std::uint8_t>& bytes, std::string& reason) {
  const bool absolute = !source.empty() && source[0] == '/';
  const std::string folder = FolderOf(mapPath);
  // When the map's folder is "." the source is used as it stands. Otherwise, with the folder
  // "maps", the source "sets/a.tsx" becomes "maps/sets/a.tsx".
  const std::string path = absolute || folder == "." ? source : folder + "/" + source;
  std::string found;
  const FileStatus status = FindFileToRead(files, path, found);
  if (!status.ok()) {
    reason = "Its tileset " + source + " cannot be read: " + ReasonWords(status);
    return false;
  }
  const FileRead read = WorldExchange(files).ReadFile(found, bytes);
  if (!read.ok) reason = "Its tileset " + source + " cannot be read: " + ReasonWords(read.reason);
  return read.ok;
}

// --- JSON --------------------------------------------------------------

bool JsonInt(const Json& object, const char* key, long long& value) {
  const auto it = object.find(key);
  // Fractions and numbers held in strings are refused, and value is left untouched on failure.
  if (it == object.end() || !it->is_number_integer()) return false;
  // An unsigned number too large for long long comes out negative, which is why callers test the
  // lower bound as well as the upper.
  value = it->get<long long>();
  return true;
}

bool JsonText(const Json& object, const char* key, std::string& value) {
  const auto it = object.find(key);
  // A missing key or another type leaves value alone, so a caller can set a default first and
  // ignore the result, as JsonLayer does with "csv".
  if (it == object.end() || !it->is_string()) return false;
  value = it->get<std::string>();
  return true;
}

bool JsonSize(const Json& object, const char* key, int& value) {
  long long number = 0;
  // The shift is worked out before the comparison, so 1048576 is the largest size taken and the
  // cast to int loses nothing.
  if (!JsonInt(object, key, number) || number < 0 || number > 1 << 20) return false;
  value = static_cast<int>(number);
  return true;
}

bool JsonTileset(const Json& entry, FileService& files, const std::string& mapPath, TiledTileset& tileset,
                 std::string& reason) {
  Fault fault{reason};
  long long firstgid = 0;
  // The upper limit is 28 bits wide, so the cast to 32 bits below cannot cut anything off.
  if (!entry.is_object() || !JsonInt(entry, "firstgid", firstgid) || firstgid < 1 || firstgid > 0x0FFFFFFF)
    return fault("A tileset has no firstgid.");
  tileset.firstgid = static_cast<std::uint32_t>(firstgid);
  std::string source;
  Json external;
  // body points at the entry or at external, which is declared outside the block below so that it
  // lives as long as the pointer. The firstgid is always the map's own; only name and tilecount
  // come from the external file.
  const Json* body = &entry;
  if (JsonText(entry, "source", source)) {
    std::vector<std::uint8_t> bytes;
    if (!ReadTilesetFile(files, mapPath, source, bytes, reason)) return false;
    if (EndsWith(source, ".tsx")) {
      pugi::xml_document document;
      if (!document.load_buffer(bytes.data(), bytes.size())) return fault("Its tileset " + source + " is damaged.");
      const pugi::xml_node node = document.child("tileset");
      tileset.name = node.attribute("name").as_string();
      tileset.tilecount = node.attribute("tilecount").as_uint();
      // A document without a tileset element gives a null node. pugixml lets its attributes be
      // read as empty, so one test after the reads is enough.
      if (!node || tileset.name.empty()) return fault("Its tileset " + source + " is no tileset.");
      return true;
    }
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // has to be tested before use.
    external = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (external.is_discarded() || !external.is_object()) return fault("Its tileset " + source + " is damaged.");
    body = &external;
  }
  long long tilecount = 0;
  if (!JsonText(*body, "name", tileset.name) || !JsonInt(*body, "tilecount", tilecount) || tilecount < 0 ||
      tilecount > 1 << 20)
    return fault("A tileset has no name or no tilecount.");
  tileset.tilecount = static_cast<std::uint32_t>(tilecount);
  return true;
}

bool JsonLayer(const Json& entry, TiledLayer& layer, std::string& reason) {
  Fault fault{reason};
  // The name is read first because every message below quotes it; a layer without one is still
  // read.
  JsonText(entry, "name", layer.name);
  // Chunks are looked for before size and data, so that a layer of an infinite map is refused for
  // that reason and not for lacking data.
  if (entry.contains("chunks")) return fault("Its layer " + layer.name + " is in chunks, as an infinite map's.");
  if (!JsonSize(entry, "width", layer.width) || !JsonSize(entry, "height", layer.height))
    return fault("Its layer " + layer.name + " has no size.");
  const auto data = entry.find("data");
  if (data == entry.end()) return fault("Its layer " + layer.name + " has no data.");
  // Tiled may leave the encoding out for a plain array, so "csv" stands unless the layer says
  // otherwise.
  std::string encoding = "csv", compression;
  JsonText(entry, "encoding", encoding);
  JsonText(entry, "compression", compression);
  std::string why;
  if (encoding == "csv" && data->is_array()) {
    for (const Json& gid : *data) {
      // The parser stores whole numbers without a minus sign as unsigned, so -1 and 1.5 both fail
      // here. 4294967295 is the largest gid taken; high bits are kept as they are.
      if (!gid.is_number_unsigned() || gid.get<std::uint64_t>() > 0xFFFFFFFFu)
        return fault("Its layer " + layer.name + " holds a cell that is no gid.");
      layer.gids.push_back(static_cast<std::uint32_t>(gid.get<std::uint64_t>()));
    }
    return true;
  }
  if (encoding == "base64" && data->is_string()) {
    // Each side is widened before multiplying: two sides of 1048576 would overflow an int.
    const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    if (DecodeBase64Gids(data->get<std::string>(), compression, count, layer.gids, why)) return true;
    return fault("Its layer " + layer.name + ": " + why + ".");
  }
  return fault("Its layer " + layer.name + " has data encoded as " + encoding + ", which is not read here.");
}

bool ReadJsonMap(const std::vector<std::uint8_t>& bytes, FileService& files, const std::string& mapPath,
                 TiledMap& map, std::string& reason) {
  Fault fault{reason};
  const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fault("It is not a Tiled map: its JSON is damaged.");
  JsonText(root, "orientation", map.orientation);
  if (!JsonSize(root, "width", map.width) || !JsonSize(root, "height", map.height) ||
      !JsonSize(root, "tilewidth", map.tilewidth) || !JsonSize(root, "tileheight", map.tileheight))
    return fault("It is not a Tiled map: it has no size.");
  if (const auto infinite = root.find("infinite"); infinite != root.end())
    map.infinite = infinite->is_boolean() ? infinite->get<bool>() : !infinite->is_number() || *infinite != 0;
  if (const auto properties = root.find("properties"); properties != root.end() && properties->is_array())
    for (const Json& property : *properties) {
      std::string name, value;
      // Properties whose value is not text are passed over without a fault, and a repeated name
      // keeps its last value.
      if (property.is_object() && JsonText(property, "name", name) && JsonText(property, "value", value))
        map.properties[name] = value;
    }
  if (const auto tilesets = root.find("tilesets"); tilesets != root.end() && tilesets->is_array())
    for (const Json& entry : *tilesets) {
      TiledTileset tileset;
      if (!JsonTileset(entry, files, mapPath, tileset, reason)) return false;
      map.tilesets.push_back(tileset);
    }
  if (const auto layers = root.find("layers"); layers != root.end() && layers->is_array())
    for (const Json& entry : *layers) {
      std::string type;
      // Other kinds of layer are skipped, not refused. A group is skipped with everything inside
      // it, since only the top list is walked.
      if (!entry.is_object() || !JsonText(entry, "type", type) || type != "tilelayer") continue;
      TiledLayer layer;
      if (!JsonLayer(entry, layer, reason)) return false;
      map.layers.push_back(std::move(layer));
    }
  return true;
}

// --- XML ---------------------------------------------------------------

bool XmlSize(const pugi::xml_node& node, const char* name, int& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  const std::string text = attribute.as_string();
  // Only digits pass, so a sign, a space or a missing attribute is refused. Seven of them reach at
  // most 9999999, which fits an int.
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = attribute.as_int();
  return true;
}

bool XmlTileset(const pugi::xml_node& node, FileService& files, const std::string& mapPath, TiledTileset& tileset,
                std::string& reason) {
  Fault fault{reason};
  int firstgid = 0;
  if (!XmlSize(node, "firstgid", firstgid) || firstgid < 1) return fault("A tileset has no firstgid.");
  tileset.firstgid = static_cast<std::uint32_t>(firstgid);
  pugi::xml_node body = node;
  // body is only a handle into a document, so external must stay alive until the last read from
  // body below.
  pugi::xml_document external;
  const std::string source = node.attribute("source").as_string();
  if (!source.empty()) {
    std::vector<std::uint8_t> bytes;
    if (!ReadTilesetFile(files, mapPath, source, bytes, reason)) return false;
    if (EndsWith(source, ".tsx")) {
      if (!external.load_buffer(bytes.data(), bytes.size())) return fault("Its tileset " + source + " is damaged.");
      // If the file has no tileset element, body becomes null and the test after this block
      // refuses it.
      body = external.child("tileset");
    } else {
      const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
      long long count = 0;
      if (json.is_discarded() || !json.is_object() || !JsonText(json, "name", tileset.name) ||
          !JsonInt(json, "tilecount", count) || count < 0 || count > 1 << 20)
        return fault("Its tileset " + source + " is damaged.");
      tileset.tilecount = static_cast<std::uint32_t>(count);
      // Name and count are already filled in from the JSON. Going on would look for them in the
      // map's own element, which body still refers to.
      return true;
    }
  }
  int count = 0;
  tileset.name = body.attribute("name").as_string();
  if (!body || tileset.name.empty() || !XmlSize(body, "tilecount", count))
    return fault("A tileset has no name or no tilecount.");
  tileset.tilecount = static_cast<std::uint32_t>(count);
  return true;
}

bool XmlLayer(const pugi::xml_node& node, TiledLayer& layer, std::string& reason) {
  Fault fault{reason};
  layer.name = node.attribute("name").as_string();
  if (!XmlSize(node, "width", layer.width) || !XmlSize(node, "height", layer.height))
    return fault("Its layer " + layer.name + " has no size.");
  const pugi::xml_node data = node.child("data");
  if (!data) return fault("Its layer " + layer.name + " has no data.");
  // In XML the chunks lie inside the data element, not beside it as in JSON.
  if (data.child("chunk")) return fault("Its layer " + layer.name + " is in chunks, as an infinite map's.");
  const std::string encoding = data.attribute("encoding").as_string();
  const std::string compression = data.attribute("compression").as_string();
  std::string why;
  if (encoding.empty()) {
    // The oldest form: one element a cell.
    for (const pugi::xml_node& tile : data.children("tile")) {
      // A tile element without a gid is an empty cell and counts as 0, so the cells after it keep
      // their places. At most ten digits reach std::stoull, too few to overflow 64 bits, and the
      // 32-bit limit is then tested on the number.
      const std::string gid = tile.attribute("gid").as_string("0");
      if (gid.empty() || gid.size() > 10 || gid.find_first_not_of("0123456789") != std::string::npos ||
          std::stoull(gid) > 0xFFFFFFFFu)
        return fault("Its layer " + layer.name + " holds a cell that is no gid.");
      layer.gids.push_back(static_cast<std::uint32_t>(std::stoull(gid)));
    }
    return true;
  }
  const std::string text = data.child_value();
  const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  if (encoding == "csv" && DecodeCsvGids(text, layer.gids, why)) return true;
  if (encoding == "base64" && DecodeBase64Gids(text, compression, count, layer.gids, why)) return true;
  // A decoder that failed has left its words in why. An empty why is taken to mean that neither
  // encoding matched, so a decoder must never fail without filling it.
  if (!why.empty()) return fault("Its layer " + layer.name + ": " + why + ".");
  return fault("Its layer " + layer.name + " has data encoded as " + encoding + ", which is not read here.");
}

bool ReadXmlMap(const std::vector<std::uint8_t>& bytes, FileService& files, const std::string& mapPath,
                TiledMap& map, std::string& reason) {
  Fault fault{reason};
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size())) return fault("It is not a Tiled map: its XML is damaged.");
  const pugi::xml_node root = document.child("map");
  if (!root) return fault("It is not a Tiled map: it has no map element.");
  map.orientation = root.attribute("orientation").as_string();
  if (!XmlSize(root, "width", map.width) || !XmlSize(root, "height", map.height) ||
      !XmlSize(root, "tilewidth", map.tilewidth) || !XmlSize(root, "tileheight", map.tileheight))
    return fault("It is not a Tiled map: it has no size.");
  // A missing attribute reads as 0, so the map is then finite.
  map.infinite = root.attribute("infinite").as_int() != 0;
  for (const pugi::xml_node& property : root.child("properties").children("property")) {
    const pugi::xml_attribute value = property.attribute("value");
    // A text of several lines is the element's own text.
    map.properties[property.attribute("name").as_string()] = value ? value.as_string() : property.child_value();
  }
  for (const pugi::xml_node& node : root.children("tileset")) {
    TiledTileset tileset;
    if (!XmlTileset(node, files, mapPath, tileset, reason)) return false;
    map.tilesets.push_back(tileset);
  }
  // Only direct children of the map are visited, in document order, so layers inside a group are
  // not read.
  for (const pugi::xml_node& node : root.children("layer")) {
    TiledLayer layer;
    if (!XmlLayer(node, layer, reason)) return false;
    map.layers.push_back(std::move(layer));
  }
  return true;
}

}  // namespace

bool MapFormatOfName(const std::string& name, MapFormat& format) {
  // The name alone decides, not the content; format keeps its old value when neither ending fits.
  if (EndsWith(name, ".tmj")) format = MapFormat::Json;
  else if (EndsWith(name, ".tmx")) format = MapFormat::Xml;
  else return false;
  return true;
}

bool ReadTiledMap(const std::vector<std::uint8_t>& bytes, MapFormat format, FileService& files,
                  const std::string& mapPath, TiledMap& map, std::string& reason) {
  // Emptied first, because the readers append to the lists and leave absent fields alone. After a
  // failure map may hold the parts read before the fault, so it is of use only when true is
  // returned.
  map = TiledMap{};
  return format == MapFormat::Json ? ReadJsonMap(bytes, files, mapPath, map, reason)
                                   : ReadXmlMap(bytes, files, mapPath, map, reason);
}

}  // namespace tharn
