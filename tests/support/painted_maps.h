// A map that tharnwold convert wrote, painted as Tiled paints it: gids of
// its CSV tile layers put in, its JSON (.tmj) or XML (.tmx) written again.
#pragma once

#ifdef THARN_HAVE_TILED

#include <cstdint>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "world/world_image.h"

namespace tharn::testing {

// The gid of cell (x, y) in a tile layer.
struct GidEdit {
  const char* layer;  // "terrain", "objects", "domains"
  int x, y;
  std::uint32_t gid;
};

// `map` in `format` ("tmj" or "tmx") with `edits` made.
inline Bytes PaintedMap(const Bytes& map, const std::string& format, const std::vector<GidEdit>& edits) {
  const std::string text(map.begin(), map.end());
  std::string painted;
  if (format == "tmj") {
    nlohmann::json json = nlohmann::json::parse(text);
    for (const GidEdit& e : edits)
      for (nlohmann::json& layer : json["layers"])
        if (layer["name"] == e.layer) layer["data"][static_cast<std::size_t>(CellIndex(e.x, e.y) - 1)] = e.gid;
    painted = json.dump();
  } else {
    pugi::xml_document xml;
    if (!xml.load_string(text.c_str())) throw std::runtime_error("the map is no XML");
    for (const GidEdit& e : edits) {
      pugi::xml_node data = xml.child("map").find_child_by_attribute("layer", "name", e.layer).child("data");
      std::vector<std::string> gids;
      std::stringstream csv(data.child_value());
      for (std::string gid; std::getline(csv, gid, ',');) gids.push_back(gid);
      gids.at(static_cast<std::size_t>(CellIndex(e.x, e.y) - 1)) = std::to_string(e.gid);
      std::string joined;
      for (const std::string& gid : gids) joined += (joined.empty() ? "" : ",") + gid;
      data.first_child().set_value(joined.c_str());
    }
    std::ostringstream written;
    xml.save(written);
    painted = written.str();
  }
  return {painted.begin(), painted.end()};
}

}  // namespace tharn::testing

#endif
