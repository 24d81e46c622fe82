// A map's external tilesets are looked up once a name: a map that names one
// tileset file thousands of times, spelt in another case than the file's, is
// read with its folder listed once and each tileset right.
#include <gtest/gtest.h>

#ifdef THARN_HAVE_TILED
#include <nlohmann/json.hpp>

#include "support/memory_file_service.h"
#include "world/formats/demo_world.h"
#include "world/formats/tiled/map_world.h"
#include "world/formats/tiled/map_writer.h"
#include "world/formats/world_exchange.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {
namespace {

using Json = nlohmann::json;

class CountedListings : public testing::MemoryFileService {
 public:
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    ++listings;
    return MemoryFileService::ListFolder(folder, names);
  }
  int listings = 0;
};

TEST(TilesetSources, EachNameIsLookedUpOnceAndEachFolderListedOnce) {
  WorldImage world;
  world.InitWorldImage();
  TakeWorld(kSnapshotFile, MakeDemoSnapshot(), world);
  const std::vector<std::uint8_t> written = WriteTiledMap(world, "sna", MapFormat::Json);
  Json map = Json::parse(written.begin(), written.end());
  CountedListings files;
  for (int i = 0; i < 300; ++i) files.Write("other-" + std::to_string(i) + ".png", {});
  files.Write("terrain.tsj", [&] {
    const std::string text = map["tilesets"][0].dump();
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }());
  // The terrain tileset by file, then named again 3,000 times after the
  // three, in another case; and a missing one named as often.
  map["tilesets"][0] = {{"firstgid", 1}, {"source", "TERRAIN.TSJ"}};
  for (int i = 0; i < 3000; ++i) map["tilesets"].push_back({{"firstgid", 1000 + i}, {"source", "Terrain.tsj"}});
  const std::string text = map.dump();
  MapWorld read;
  const Reason reason =
      ReadMapWorld(std::vector<std::uint8_t>(text.begin(), text.end()), MapFormat::Json, files, "map.tmj", read);
  EXPECT_TRUE(reason.ok());
  EXPECT_EQ(files.listings, 1);

  for (int i = 0; i < 3000; ++i) map["tilesets"].push_back({{"firstgid", 5000 + i}, {"source", "gone.tsj"}});
  map["tilesets"][0] = {{"firstgid", 1}, {"source", "gone.tsj"}};
  const std::string missing = map.dump();
  files.listings = 0;
  const Reason refused =
      ReadMapWorld(std::vector<std::uint8_t>(missing.begin(), missing.end()), MapFormat::Json, files, "map.tmj", read);
  EXPECT_EQ(refused.fault, Fault::TilesetUnreadable);
  EXPECT_EQ(refused.part, "gone.tsj");
  EXPECT_LE(files.listings, 1);
}

}  // namespace
}  // namespace tharn
#endif
