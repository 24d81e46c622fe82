// A map that Tiled has kept, given the world again: what it shows of the
// world is made anew, with the map's own tilesets and layer formats, and all
// else of it stays as Tiled left it.
#include <gtest/gtest.h>

#ifdef THARN_HAVE_TILED
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/memory_file_service.h"
#include "wording/reason_words.h"
#include "world/formats/tiled/layer_data.h"
#include "world/formats/tiled/map_update.h"
#include "world/formats/tiled/map_world.h"
#include "world/formats/tiled/map_writer.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

// Where the test moves the map's tilesets, as a tileset added before them in
// Tiled would.
constexpr std::uint32_t kShift = 100;

std::vector<std::uint32_t> Shifted(std::vector<std::uint32_t> gids) {
  for (std::uint32_t& gid : gids)
    if (gid != 0) gid += kShift;
  return gids;
}

// The tile layers in the writer's order of its tilesets: terrain, objects,
// domains.
int LayerIndex(const std::string& name) { return name == "terrain" ? 0 : name == "objects" ? 1 : 2; }

// The domains layer's compression in the map Tiled kept: Zstandard where
// the build reads it.
std::string Kept() { return ZstdLayersAvailable() ? "zstd" : "gzip"; }

// The demo world's map as Tiled might keep it after some work: a layer and a
// property of the user's, Tiled's settings, the tilesets moved up by kShift,
// and the domains layer in base64, compressed.
Bytes KeptMap(MapFormat format) {
  const WorldImage demo = testing::DemoWorld();
  const Bytes written = WriteTiledMap(demo, "sna", format);
  std::string text;
  if (format == MapFormat::Json) {
    Json map = Json::parse(written.begin(), written.end());
    for (Json& tileset : map["tilesets"]) tileset["firstgid"] = tileset["firstgid"].get<std::uint32_t>() + kShift;
    for (Json& layer : map["layers"]) {
      if (layer["type"] != "tilelayer") continue;
      const int l = LayerIndex(layer["name"].get<std::string>());
      const std::vector<std::uint32_t> gids = Shifted(WorldLayerGids(demo, l, 1 + 16 * static_cast<std::uint32_t>(l)));
      if (layer["name"] == "domains") {
        layer["encoding"] = "base64";
        layer["compression"] = Kept();
        layer["data"] = EncodeBase64Gids(gids, Kept());
      } else {
        layer["data"] = gids;
      }
    }
    map["layers"].push_back({{"id", 9}, {"name", "notes"}, {"type", "objectgroup"}, {"objects", Json::array()},
                             {"opacity", 1}, {"visible", true}, {"x", 0}, {"y", 0}});
    map["properties"].push_back({{"name", "author"}, {"type", "string"}, {"value", "me"}});
    map["editorsettings"] = {{"export", {{"format", "json"}, {"target", "out.json"}}}};
    map["nextobjectid"] = 40;
    text = map.dump();
  } else {
    pugi::xml_document document;
    document.load_buffer(written.data(), written.size());
    pugi::xml_node map = document.child("map");
    for (pugi::xml_node tileset : map.children("tileset"))
      tileset.attribute("firstgid").set_value(tileset.attribute("firstgid").as_uint() + kShift);
    for (pugi::xml_node layer : map.children("layer")) {
      const int l = LayerIndex(layer.attribute("name").as_string());
      const std::vector<std::uint32_t> gids = Shifted(WorldLayerGids(demo, l, 1 + 16 * static_cast<std::uint32_t>(l)));
      pugi::xml_node data = layer.child("data");
      data.remove_child(data.first_child());
      if (l == 2) {
        data.attribute("encoding").set_value("base64");
        data.append_attribute("compression") = Kept().c_str();
        data.append_child(pugi::node_pcdata).set_value(EncodeBase64Gids(gids, Kept()).c_str());
      } else {
        data.append_child(pugi::node_pcdata).set_value(EncodeCsvGids(gids, kMapColumns).c_str());
      }
    }
    map.prepend_child("editorsettings").append_child("export").append_attribute("target") = "out.json";
    pugi::xml_node author = map.child("properties").append_child("property");
    author.append_attribute("name") = "author";
    author.append_attribute("value") = "me";
    pugi::xml_node notes = map.append_child("objectgroup");
    notes.append_attribute("id") = 9;
    notes.append_attribute("name") = "notes";
    map.attribute("nextobjectid").set_value(40);
    std::ostringstream out;
    document.save(out);
    text = out.str();
  }
  return {text.begin(), text.end()};
}

// The demo world with a Forest at (10, 10) and (5, 5) moved into the area
// of (30, 30).
WorldImage EditedWorld() {
  WorldImage world = testing::DemoWorld();
  world.MapGrid[CellIndex(10, 10)] = 0x02;
  world.AreaLayer[CellIndex(5, 5)] = world.AreaLayer[CellIndex(30, 30)];
  return world;
}

const Json& LayerNamed(const Json& map, const std::string& name) {
  for (const Json& layer : map["layers"])
    if (layer["name"] == name) return layer;
  static const Json none = Json::object();
  ADD_FAILURE() << "no layer " << name;
  return none;
}

TEST(MapUpdate, TheWorldsLayersAreMadeAnewAndTheRestOfTheMapKept) {
  for (const MapFormat format : {MapFormat::Json, MapFormat::Xml}) {
    SCOPED_TRACE(format == MapFormat::Json ? "tmj" : "tmx");
    testing::MemoryFileService files;
    const WorldImage edited = EditedWorld();
    Bytes updated;
    const Reason reason = UpdateTiledMap(KeptMap(format), format, files, "map", edited, updated);
    ASSERT_TRUE(reason.ok()) << ReasonWords(reason);

    // Read back: the world it carries is the edited one, and its layers ask
    // for nothing else.
    MapWorld back;
    const Reason read = ReadMapWorld(updated, format, files, "map", back);
    ASSERT_TRUE(read.ok()) << ReasonWords(read);
    EXPECT_TRUE(back.carried.MapGrid == edited.MapGrid);
    EXPECT_TRUE(back.carried.AreaLayer == edited.AreaLayer);
    for (int i = 1; i <= kMapCells; ++i) {
      ASSERT_EQ(back.wanted.cells[static_cast<std::size_t>(i - 1)], edited.MapGrid[i]) << "cell " << i;
      ASSERT_EQ(back.wanted.areas[static_cast<std::size_t>(i - 1)], edited.AreaLayer[i] & 63) << "cell " << i;
    }

    const std::string text(updated.begin(), updated.end());
    if (format == MapFormat::Json) {
      const Json map = Json::parse(text);
      EXPECT_EQ(map["editorsettings"]["export"]["target"], "out.json");
      EXPECT_EQ(map["properties"].back()["value"], "me");
      EXPECT_EQ(map["tilesets"][0]["firstgid"], 1 + kShift);
      EXPECT_EQ(map["layers"].back()["name"], "notes");
      const Json& domains = LayerNamed(map, "domains");
      EXPECT_EQ(domains["compression"], Kept());
      EXPECT_TRUE(domains["data"].is_string());
      EXPECT_TRUE(LayerNamed(map, "terrain")["data"].is_array());
      const Json& strongholds = LayerNamed(map, "strongholds")["objects"];
      ASSERT_FALSE(strongholds.empty());
      EXPECT_EQ(strongholds[0]["id"], 40);
      EXPECT_EQ(map["nextobjectid"], 40 + static_cast<int>(strongholds.size()));
    } else {
      pugi::xml_document document;
      ASSERT_TRUE(document.load_string(text.c_str()));
      const pugi::xml_node map = document.child("map");
      EXPECT_STREQ(map.child("editorsettings").child("export").attribute("target").as_string(), "out.json");
      EXPECT_TRUE(map.child("properties").find_child_by_attribute("property", "name", "author"));
      EXPECT_EQ(map.child("tileset").attribute("firstgid").as_uint(), 1 + kShift);
      EXPECT_TRUE(map.find_child_by_attribute("objectgroup", "name", "notes"));
      const pugi::xml_node domains = map.find_child_by_attribute("layer", "name", "domains").child("data");
      EXPECT_EQ(domains.attribute("compression").as_string(), Kept());
      const pugi::xml_node strongholds = map.find_child_by_attribute("objectgroup", "name", "strongholds");
      ASSERT_TRUE(strongholds.child("object"));
      EXPECT_EQ(strongholds.child("object").attribute("id").as_int(), 40);
      EXPECT_EQ(map.attribute("nextobjectid").as_int(),
                40 + static_cast<int>(std::distance(strongholds.children("object").begin(),
                                                    strongholds.children("object").end())));
    }
  }
}

// A map that is no world's is refused as a load refuses it.
TEST(MapUpdate, AMapOfNoWorldIsRefused) {
  testing::MemoryFileService files;
  const std::string text = R"({"type":"map","orientation":"orthogonal","width":64,"height":61,"tilewidth":7,)"
                           R"("tileheight":7,"infinite":false,"layers":[],"tilesets":[]})";
  Bytes updated;
  const Reason reason = UpdateTiledMap(Bytes(text.begin(), text.end()), MapFormat::Json, files, "map",
                                       testing::DemoWorld(), updated);
  EXPECT_FALSE(reason.ok());
  EXPECT_TRUE(updated.empty());
}

}  // namespace
}  // namespace tharn
#endif
