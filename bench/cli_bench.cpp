// The tharnwold subcommands on the demo world, each run as the program runs
// it (files read and written in a folder of their own), without the start of
// a process: render at scales 1 and 4, convert (to and from Tiled's maps
// too), diff, info and check; and the picture's encoding and the map's check
// alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef THARN_HAVE_TILED
#include <nlohmann/json.hpp>
#endif

#include "cli/command_line.h"
#include "cli/render_command.h"
#include "images/indexed_png.h"
#include "platform/files/posix/posix_file_service.h"
#include "world/formats/demo_world.h"
#include "world/formats/world_exchange.h"
#include "world/map_facts.h"

namespace tharn {
namespace {

class DemoFolder {
 public:
  DemoFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tharnwold-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : ".";
    Write("l1.sna", MakeDemoSnapshot());
    Write("tharnwld.com", MakeDemoGameExecutable());
  }
  ~DemoFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path_ + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string path_;
};

void RunCommand(benchmark::State& state, const std::vector<std::string>& args) {
  DemoFolder folder;
  PosixFileService files(folder.Path());
  for (auto _ : state) {
    std::ostringstream out, err;
    const int code = RunCommandLine(args, files, out, err);
    if (code > 1) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_RenderScale1(benchmark::State& state) { RunCommand(state, {"render", "l1.sna", "map.png"}); }
BENCHMARK(BM_RenderScale1)->Unit(benchmark::kMillisecond);

void BM_RenderScale4(benchmark::State& state) { RunCommand(state, {"render", "l1.sna", "map.png", "--scale", "4"}); }
BENCHMARK(BM_RenderScale4)->Unit(benchmark::kMillisecond);

void BM_Convert(benchmark::State& state) { RunCommand(state, {"convert", "l1.sna", "out.com"}); }
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);

void BM_Diff(benchmark::State& state) { RunCommand(state, {"diff", "l1.sna", "tharnwld.com"}); }
BENCHMARK(BM_Diff)->Unit(benchmark::kMillisecond);

void BM_Info(benchmark::State& state) { RunCommand(state, {"info", "l1.sna", "--json"}); }
BENCHMARK(BM_Info)->Unit(benchmark::kMillisecond);

void BM_Check(benchmark::State& state) { RunCommand(state, {"check", "l1.sna", "--json"}); }
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

#ifdef THARN_HAVE_TILED
// A round trip through Tiled's map formats, Tiled's own time aside: the
// world written as a map, an unchanged map read back, and one whose 64
// cells of a row were painted Forest, each cell then made by the editor's
// own passes (a terrain key, which clears the object).
void MapRoundTrip(benchmark::State& state, const char* map, const char* out, bool paint) {
  DemoFolder folder;
  PosixFileService files(folder.Path());
  std::ostringstream out0, err0;
  RunCommandLine({"convert", "l1.sna", "map.tmj"}, files, out0, err0);
  RunCommandLine({"convert", "l1.sna", "map.tmx"}, files, out0, err0);
  if (paint) {
    std::ifstream in(folder.Path() + "/map.tmj");
    nlohmann::json json = nlohmann::json::parse(in);
    WorldImage world;
    world.InitWorldImage();
    TakeWorld(kSnapshotFile, MakeDemoSnapshot(), world);
    // Forest with no object: a terrain key clears the object.
    for (auto& layer : json["layers"])
      for (int x = 1; x <= kMapColumns; ++x)
        if (!IsStronghold(TerrainIndexOf(world.MapGrid[CellIndex(x, 10)]))) {
          if (layer["name"] == "terrain") layer["data"][CellIndex(x, 10) - 1] = 3;
          if (layer["name"] == "objects") layer["data"][CellIndex(x, 10) - 1] = 0;
        }
    std::ofstream(folder.Path() + "/painted.tmj") << json.dump();
  }
  for (auto _ : state) {
    std::ostringstream output, err;
    if (RunCommandLine({"convert", map, out}, files, output, err) != 0) state.SkipWithError(err.str().c_str());
  }
}
// A map of about 1 MB that names one tileset file 31,000 times, in another
// case than the file's, beside 3,000 other files: the name is looked up and
// the folder listed once.
void BM_ConvertMapNamingOneTilesetOften(benchmark::State& state) {
  DemoFolder folder;
  PosixFileService files(folder.Path());
  std::ostringstream out0, err0;
  RunCommandLine({"convert", "l1.sna", "map.tmj", "--layer-data", "zlib"}, files, out0, err0);
  for (int i = 0; i < 3000; ++i) std::ofstream(folder.Path() + "/other-" + std::to_string(i) + ".png");
  std::ifstream in(folder.Path() + "/map.tmj");
  nlohmann::json json = nlohmann::json::parse(in);
  std::ofstream(folder.Path() + "/t") << json["tilesets"][0].dump();
  json["tilesets"][0] = {{"firstgid", 1}, {"source", "T"}};
  for (int i = 0; i < 31000; ++i) json["tilesets"].push_back({{"firstgid", 100 + i}, {"source", "T"}});
  std::ofstream(folder.Path() + "/often.tmj") << json.dump();
  state.counters["map bytes"] = static_cast<double>(std::filesystem::file_size(folder.Path() + "/often.tmj"));
  for (auto _ : state) {
    std::ostringstream output, err;
    if (RunCommandLine({"convert", "often.tmj", "out.sna"}, files, output, err) != 0)
      state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK(BM_ConvertMapNamingOneTilesetOften)->Unit(benchmark::kMillisecond);

void BM_ConvertToMap(benchmark::State& state) { MapRoundTrip(state, "l1.sna", "out.tmj", false); }
BENCHMARK(BM_ConvertToMap)->Unit(benchmark::kMillisecond);
void BM_ConvertToXmlMap(benchmark::State& state) { MapRoundTrip(state, "l1.sna", "out.tmx", false); }
BENCHMARK(BM_ConvertToXmlMap)->Unit(benchmark::kMillisecond);
void BM_ConvertUnchangedMapBack(benchmark::State& state) { MapRoundTrip(state, "map.tmj", "out.sna", false); }
BENCHMARK(BM_ConvertUnchangedMapBack)->Unit(benchmark::kMillisecond);
void BM_ConvertUnchangedXmlMapBack(benchmark::State& state) { MapRoundTrip(state, "map.tmx", "out.sna", false); }
BENCHMARK(BM_ConvertUnchangedXmlMapBack)->Unit(benchmark::kMillisecond);
void BM_ConvertPaintedMapBack(benchmark::State& state) { MapRoundTrip(state, "painted.tmj", "out.sna", true); }
BENCHMARK(BM_ConvertPaintedMapBack)->Unit(benchmark::kMillisecond);
#endif

// The render's own work without the files: the map drawn, and then encoded.
void BM_DrawMap(benchmark::State& state) {
  PosixFileService files;
  WorldImage world;
  world.InitWorldImage();
  TakeWorld(kSnapshotFile, MakeDemoSnapshot(), world);
  MapPicture picture;
  picture.domain = 53;
  picture.borders = true;
  for (auto _ : state) benchmark::DoNotOptimize(RenderMap(files, world, picture).data());
}
BENCHMARK(BM_DrawMap)->Unit(benchmark::kMillisecond);

void BM_EncodeMapPicture(benchmark::State& state) {
  PosixFileService files;
  WorldImage world;
  world.InitWorldImage();
  TakeWorld(kSnapshotFile, MakeDemoSnapshot(), world);
  const std::vector<std::uint8_t> map = RenderMap(files, world, {});
  const int scale = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(EncodeIndexedPng(map.data(), kMapPixelsWide, kMapPixelsHigh, scale).data());
}
BENCHMARK(BM_EncodeMapPicture)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The check of a world alone, which the editor's problems view makes after
// every key: well under 1 ms. The demo world, and the worst a world can ask:
// every cell a keep with a Moon ring that no record names, so that each
// search runs its whole course, in two domains laid as a chessboard, each in
// 1,952 pieces.
void BM_CheckMap(benchmark::State& state) {
  WorldImage world;
  world.InitWorldImage();
  TakeWorld(kSnapshotFile, MakeDemoSnapshot(), world);
  if (state.range(0) == 1) {
    for (int i = 1; i <= kMapCells; ++i) {
      world.MapGrid[i] = 0xF7;
      world.AreaLayer[i] = static_cast<std::uint8_t>(i % 2 == (i / kMapColumns) % 2 ? 0 : 1);
    }
    for (int offset = kStrongholdTableOffset; offset < kMapRegionOffset; ++offset) world.RecordBlock[offset + 1] = 0xFF;
  }
  for (auto _ : state) benchmark::DoNotOptimize(CheckMap(world).findings.size());
}
BENCHMARK(BM_CheckMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tharn
