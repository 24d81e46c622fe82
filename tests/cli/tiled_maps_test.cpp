// tharnwold convert to and from Tiled's maps: Tiled itself opens what we write
// and writes it again, the maps it writes come back as the same world, edits
// made in a map are the editor's edits, what the editor could not do is
// refused with the cell named, and the findings of check go along as points.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/cli_run.h"
#include "support/editor_session.h"
#include "support/fault_injection_file_service.h"
#include "support/world_session.h"

#ifdef THARN_HAVE_TILED
#include <fstream>
#include <nlohmann/json.hpp>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/painted_maps.h"
#include "world/formats/tiled/layer_data.h"
#include "world/formats/tiled/tiled_format.h"
#endif

namespace tharn {
namespace {

using testing::Bytes;
using testing::CliFolder;

#ifdef THARN_HAVE_TILED

using Json = nlohmann::json;

std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A world whose records, 62nd area row and high area bits all differ from
// the template's, with a keep at (40, 20) that both tables name.
WorldImage RecordedWorld() {
  WorldImage world = testing::DemoWorld();
  for (int i = 1; i <= kAreaBytes; i += 3) world.AreaLayer[i] ^= 0xC0;
  for (int i = kMapCells + 1; i <= kAreaBytes; ++i) world.AreaLayer[i] = 0xA7;
  for (int i = 1; i <= kMapRegionOffset; i += 5) world.RecordBlock[i] ^= 0x5A;
  for (int y = 19; y <= 22; ++y)
    for (int x = 37; x <= 43; ++x) testing::SetCell(world, x, y, 0x0F);
  testing::SetCell(world, 40, 20, 0x37);  // a Keep with Ice trolls
  for (int x = 36; x <= 44; ++x)
    for (int y = 18; y <= 23; ++y) testing::SetArea(world, x, y, static_cast<std::uint8_t>(0x80 | 20));
  testing::SetArea(world, 42, 21, 21);
  testing::SetRecord(world, 226, 40, 20);
  testing::SetRecord(world, 1202, 40, 20);
  return world;
}

bool TiledInstalled() { return std::system("command -v tiled >/dev/null 2>&1") == 0; }

// Tiled's own export, without a display.
int TiledExport(const std::string& from, const std::string& to) {
  return std::system(("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + std::filesystem::temp_directory_path().string() +
                      " tiled --export-map '" + from + "' '" + to + "' >/dev/null 2>&1")
                         .c_str());
}

struct MapFolder : CliFolder {
  MapFolder() {
    PutDemoWorld();
    folder.Write("in.sna", testing::FileWithWorld(kSnapshotFile, RecordedWorld()));
    direct = Run({"convert", "in.sna", "direct.sna"});
  }
  // A map of the world, edited as JSON, converted back.
  testing::CliResult EditedBack(const std::function<void(Json&)>& edit, const std::string& out = "out.sna") {
    const testing::CliResult made = Run({"convert", "in.sna", "map.tmj"});
    EXPECT_EQ(made.code, 0) << made.err;
    Json map = Json::parse(Text(folder.Read("map.tmj")));
    edit(map);
    folder.Write("edited.tmj", BytesOf(map.dump()));
    return Run({"convert", "edited.tmj", out});
  }
  testing::CliResult direct;
};

Json& Layer(Json& map, const std::string& name) {
  for (Json& layer : map["layers"])
    if (layer["name"] == name) return layer;
  throw std::runtime_error("no layer " + name);
}
// The gid of cell (x, y) in a layer of CSV data.
Json& Gid(Json& map, const std::string& layer, int x, int y) {
  return Layer(map, layer)["data"][static_cast<std::size_t>(CellIndex(x, y) - 1)];
}

// Tiled opens each of our maps, in each layer format, and writes it as
// either format; what it writes comes back as the world we wrote, byte for
// byte, records, hidden area row and high area bits included.
TEST(TiledMaps, WhatTiledWritesOfAnUnchangedMapComesBackByteEqual) {
  if (!TiledInstalled()) GTEST_SKIP() << "Tiled is not installed (tools/install-deps.sh test installs it)";
  MapFolder cli;
  ASSERT_EQ(cli.direct.code, 0) << cli.direct.err;
  const Bytes expected = cli.folder.Read("direct.sna");
  for (const char* ours : {"tmj", "tmx"})
    for (const char* layerData : {"csv", "base64", "zlib", "gzip", "zstd"})
      for (const char* theirs : {"tmj", "tmx"}) {
        if (!IsLayerDataFormat(layerData)) continue;
        const std::string map = std::string("ours-") + layerData + "." + ours;
        const std::string written = std::string("tiled-") + layerData + "-" + ours + "." + theirs;
        SCOPED_TRACE(written);
        ASSERT_EQ(cli.Run({"convert", "in.sna", map, "--layer-data", layerData}).code, 0);
        ASSERT_EQ(TiledExport(cli.folder / map, cli.folder / written), 0);
        const std::string text = Text(cli.folder.Read(written));
        // Tiled keeps the layer format it was given.
        if (std::string(layerData) != "csv") {
          EXPECT_NE(text.find(layerData), std::string::npos);
        }
        const testing::CliResult back = cli.Run({"convert", written, "back.sna"});
        ASSERT_EQ(back.code, 0) << back.err;
        EXPECT_EQ(cli.folder.Read("back.sna"), expected);
      }
}

// Tiled writes the tilesets as files of their own when the map names them
// so; both kinds of tileset file are read.
TEST(TiledMaps, ExternalTilesetsAreReadBesideTheMap) {
  MapFolder cli;
  const testing::CliResult back = cli.EditedBack([&](Json& map) {
    Json& terrain = map["tilesets"][0];
    cli.folder.Write("terrain.tsj", BytesOf(terrain.dump()));
    terrain = {{"firstgid", terrain["firstgid"]}, {"source", "terrain.tsj"}};
    Json& domains = map["tilesets"][2];
    cli.folder.Write("domains.tsx", BytesOf("<?xml version=\"1.0\"?>\n<tileset version=\"1.8\" name=\"domains\" "
                                             "tilewidth=\"7\" tileheight=\"7\" tilecount=\"64\" columns=\"16\"/>\n"));
    domains = {{"firstgid", domains["firstgid"]}, {"source", "domains.tsx"}};
  });
  ASSERT_EQ(back.code, 0) << back.err;
  EXPECT_EQ(cli.folder.Read("out.sna"), cli.folder.Read("direct.sna"));
  std::filesystem::remove(cli.folder / "terrain.tsj");
  const testing::CliResult missing = cli.Run({"convert", "edited.tmj", "out2.sna"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("Its tileset terrain.tsj cannot be read"), std::string::npos) << missing.err;
  EXPECT_FALSE(cli.folder.Has("out2.sna"));
}

// A tileset named with a control character in it is refused, never opened:
// "a\u0000b.tsj" would open the file a, which is there and a tileset.
TEST(TiledMaps, ATilesetNamedWithAControlCharacterIsRefused) {
  const std::pair<std::string, const char*> names[] = {
      {std::string("a\0b.tsj", 7), "(U+0000)"},
      {"a\nb.tsj", "(U+000A)"},
      {"a\x7F.tsj", "(U+007F)"},
      {"a\xC2\x85.tsj", "(U+0085)"},
  };
  for (const auto& [name, code] : names) {
    SCOPED_TRACE(code);
    MapFolder cli;
    const testing::CliResult back = cli.EditedBack([&](Json& map) {
      Json& terrain = map["tilesets"][0];
      cli.folder.Write("a", BytesOf(terrain.dump()));
      terrain = {{"firstgid", terrain["firstgid"]}, {"source", name}};
    });
    EXPECT_EQ(back.code, 2);
    EXPECT_EQ(back.ErrLines(), 1u) << back.err;
    EXPECT_NE(back.err.find(std::string("A tileset's file name holds a control character ") + code), std::string::npos)
        << back.err;
    EXPECT_FALSE(cli.folder.Has("out.sna"));
  }
}

// Each name in a folder with its contents ("" for a folder).
std::map<std::string, Bytes> FolderContents(const std::filesystem::path& folder) {
  std::map<std::string, Bytes> all;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    Bytes& bytes = all[entry.path().filename().string()];
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return all;
}

// A map written is its three pictures and the map, all or none: when the
// map is refused (a folder in its place, a file that cannot be replaced, a
// disk that fills), the pictures are not written either, a picture of the
// user's of the same name is kept as it was, and nothing is left beside.
TEST(TiledMaps, ARefusedExportLeavesNothingAndReplacesNothing) {
  struct Case {
    const char* what;
    std::function<void(CliFolder&, testing::FaultInjectionFileService&)> arrange;
    const char* words;
  };
  const Case cases[] = {
      {"the map's name is a folder",
       [](CliFolder& cli, testing::FaultInjectionFileService&) {
         std::filesystem::create_directory(cli.folder / "out.tmj");
       },
       "That is a folder, not a file."},
      {"the map may not be replaced",
       [](CliFolder&, testing::FaultInjectionFileService& files) {
         files.FailCall(testing::FileOp::Create, 4, FileStatus::FromErrno(EACCES));
       },
       "tharnwold: out.tmj: "},
      {"the disk fills at the map",
       [](CliFolder&, testing::FaultInjectionFileService& files) {
         files.FailCall(testing::FileOp::Write, 4, FileStatus::FromErrno(ENOSPC));
       },
       "tharnwold: out.tmj: "},
      {"the disk fills at a picture",
       [](CliFolder&, testing::FaultInjectionFileService& files) {
         files.FailCall(testing::FileOp::Write, 2, FileStatus::FromErrno(ENOSPC));
       },
       "tharnwold: tharnwold-objects.png: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CliFolder cli;
    cli.PutDemoWorld();
    cli.folder.Write("tharnwold-terrain.png", BytesOf("the user's own picture"));
    testing::FaultInjectionFileService files(cli.files);
    c.arrange(cli, files);
    const auto before = FolderContents(cli.folder.Path());
    const testing::CliResult result = testing::RunCli(files, {"convert", "l1.sna", "out.tmj"});
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.ErrLines(), 1u) << result.err;
    EXPECT_NE(result.err.find(c.words), std::string::npos) << result.err;
    EXPECT_EQ(FolderContents(cli.folder.Path()), before);
  }
  // And with nothing in the way, all four are written.
  CliFolder cli;
  cli.PutDemoWorld();
  cli.folder.Write("tharnwold-terrain.png", BytesOf("the user's own picture"));
  ASSERT_EQ(cli.Run({"convert", "l1.sna", "out.tmj"}).code, 0);
  for (const char* name : {"out.tmj", "tharnwold-terrain.png", "tharnwold-objects.png", "tharnwold-domains.png"})
    EXPECT_TRUE(cli.folder.Has(name)) << name;
  EXPECT_NE(cli.folder.Read("tharnwold-terrain.png"), BytesOf("the user's own picture"));
}

// The same edits, once with the editor's keys and once in a map: a keep
// carried to another cell of its area, a cell given new terrain and an
// object, another an object alone, a cell moved into another area.
TEST(TiledMaps, EditsInAMapAreTheEditorsKeysForTheSameEdits) {
  testing::EditorSession editor([](WorldImage& world) { world = RecordedWorld(); world.DataLoaded = true; });
  editor.Type(testing::MovesFromStart(40, 20) + "G" + testing::MovesBetween(40, 20, 38, 21) + "G");
  editor.Type(testing::MovesBetween(38, 21, 10, 10) + "e2" + testing::MovesBetween(10, 10, 11, 12) + "w");
  // Area 20 marked at (40, 19), and (42, 21) of area 21 moved into it; then
  // (5, 5) into the area of (30, 30).
  editor.Type(testing::MovesBetween(11, 12, 40, 19) + "a" + testing::MovesBetween(40, 19, 42, 21) + "b");
  // Typed apart: "a" + a string makes GCC 12 at -O3 warn falsely (-Wrestrict).
  editor.Type("a").Type(testing::MovesBetween(42, 21, 30, 30) + "a" + testing::MovesBetween(30, 30, 5, 5) + "b");
  editor.Run();
  const Bytes byKeys = testing::FileWithWorld(kSnapshotFile, editor.World());

  MapFolder cli;
  const WorldImage world = RecordedWorld();
  const testing::CliResult back = cli.EditedBack([&](Json& map) {
    Gid(map, "terrain", 40, 20) = 1 + 15;
    Gid(map, "objects", 40, 20) = 0;
    Gid(map, "terrain", 38, 21) = 1 + 7;
    Gid(map, "objects", 38, 21) = 17 + 3;
    Gid(map, "terrain", 10, 10) = 1 + 2;
    Gid(map, "objects", 10, 10) = 17 + 2;
    Gid(map, "objects", 11, 12) = 17 + 10;
    Gid(map, "domains", 42, 21) = 33 + 20;
    Gid(map, "domains", 5, 5) = 33 + AreaIdOf(world.AreaLayer[CellIndex(30, 30)]);
  });
  ASSERT_EQ(back.code, 0) << back.err;
  const Bytes byMap = cli.folder.Read("out.sna");
  EXPECT_EQ(byMap, byKeys);
  // The records followed the keep, as the editor moves them.
  WorldImage result;
  TakeWorld(kSnapshotFile, byMap, result);
  EXPECT_EQ(result.RecordBlock[227], 37);
  EXPECT_EQ(result.RecordBlock[228], 21);
  EXPECT_EQ(result.RecordBlock[1203], 37);
  EXPECT_EQ(result.RecordBlock[1204], 21);
}

// Two areas that trade all their cells: the editor can, if one cell of each
// waits until the other is marked.
TEST(TiledMaps, TwoAreasCanTradeTheirCells) {
  MapFolder cli;
  const WorldImage world = RecordedWorld();
  const std::uint8_t a = AreaIdOf(world.AreaLayer[CellIndex(1, 1)]);
  const std::uint8_t b = AreaIdOf(world.AreaLayer[CellIndex(64, 61)]);
  ASSERT_NE(a, b);
  const testing::CliResult back = cli.EditedBack([&](Json& map) {
    for (int i = 1; i <= kMapCells; ++i) {
      const std::uint8_t area = AreaIdOf(world.AreaLayer[i]);
      if (area == a || area == b) Layer(map, "domains")["data"][static_cast<std::size_t>(i - 1)] = 33 + (area == a ? b : a);
    }
  });
  ASSERT_EQ(back.code, 0) << back.err;
  WorldImage result;
  TakeWorld(kSnapshotFile, cli.folder.Read("out.sna"), result);
  for (int i = 1; i <= kAreaBytes; ++i) {
    const std::uint8_t area = AreaIdOf(world.AreaLayer[i]);
    const std::uint8_t want = i > kMapCells ? world.AreaLayer[i]
                              : area == a   ? static_cast<std::uint8_t>((world.AreaLayer[i] & 0xC0) | b)
                              : area == b   ? static_cast<std::uint8_t>((world.AreaLayer[i] & 0xC0) | a)
                                            : world.AreaLayer[i];
    ASSERT_EQ(result.AreaLayer[i], want) << "area byte " << i;
  }
}

// The map of in.sna in `format` ("tmj" or "tmx") as `name`, painted with
// `edits`.
void WriteEditedMap(MapFolder& cli, const std::string& format, const std::string& name,
                    const std::vector<testing::GidEdit>& edits) {
  const std::string made = "made." + format;
  ASSERT_EQ(cli.Run({"convert", "in.sna", made}).code, 0);
  cli.folder.Write(name, testing::PaintedMap(cli.folder.Read(made), format, edits));
}

// What info says of a world, without the lines of the file itself.
std::string InfoOfWorld(const std::string& info) {
  std::istringstream lines(info);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("file: ", 0) != 0 && line.rfind("kind: ", 0) != 0 && line.rfind("size: ", 0) != 0) kept += line + "\n";
  return kept;
}

// A map is a world file to every command, in either format: info, render and
// diff read the world it carries, with the cells its layers ask for made as
// convert makes them, and a cell painted in Tiled shows.
TEST(TiledMaps, InfoRenderAndDiffReadAMapAsTheWorldItMakes) {
  for (const std::string format : {"tmj", "tmx"}) {
    SCOPED_TRACE(format);
    MapFolder cli;
    const std::string map = "map." + format, edited = "edited." + format;
    ASSERT_EQ(cli.Run({"convert", "in.sna", map}).code, 0);
    WriteEditedMap(cli, format, edited, {{"terrain", 10, 10, 1 + 2}, {"objects", 10, 10, 17 + 2}});
    const testing::CliResult made = cli.Run({"convert", edited, "made.sna"});
    ASSERT_EQ(made.code, 0) << made.err;
    for (const auto& [file, world] : {std::pair<std::string, std::string>{map, "direct.sna"}, {edited, "made.sna"}}) {
      SCOPED_TRACE(file);
      const testing::CliResult info = cli.Run({"info", file});
      ASSERT_EQ(info.code, 0) << info.err;
      EXPECT_NE(info.out.find("kind: Tiled map (." + format + ")\n"), std::string::npos) << info.out;
      EXPECT_EQ(InfoOfWorld(info.out), InfoOfWorld(cli.Run({"info", world}).out));
      ASSERT_EQ(cli.Run({"render", file, "map.png"}).code, 0);
      ASSERT_EQ(cli.Run({"render", world, "world.png"}).code, 0);
      EXPECT_EQ(cli.folder.Read("map.png"), cli.folder.Read("world.png"));
      const testing::CliResult same = cli.Run({"diff", file, world});
      EXPECT_EQ(same.code, 0) << same.err;
      EXPECT_EQ(same.out, "");
    }
    const testing::CliResult painted = cli.Run({"diff", map, edited});
    EXPECT_EQ(painted.code, 1) << painted.err;
    EXPECT_EQ(painted.out.rfind("cell X 9 Y 9: ", 0), 0u) << painted.out;
    EXPECT_EQ(std::count(painted.out.begin(), painted.out.end(), '\n'), 1) << painted.out;
  }
}

// The locked layer "problems" holds a point in the middle of each cell that
// check names, one for each of its findings, with its kind and its words as
// check gives them; coming back, the layer is left alone, whatever was done
// to it.
TEST(TiledMaps, TheProblemsLayerHoldsWhatCheckFindsAndIsLeftAloneComingBack) {
  MapFolder cli;
  const testing::CliResult check = cli.Run({"check", "in.sna", "--json"});
  ASSERT_EQ(check.code, 1) << check.err;
  const Json checked = Json::parse(check.out);
  std::multiset<std::string> expected;
  for (const char* list : {"problems", "notes"})
    for (const Json& f : checked[list])
      expected.insert(std::string(list) + " " + f["kind"].get<std::string>() + " " + f["x"].dump() + "," +
                      f["y"].dump() + " " + f["description"].get<std::string>());
  ASSERT_GT(expected.size(), 2u);

  ASSERT_EQ(cli.Run({"convert", "in.sna", "map.tmj"}).code, 0);
  Json map = Json::parse(Text(cli.folder.Read("map.tmj")));
  const Json& layer = Layer(map, "problems");
  EXPECT_EQ(layer["type"], "objectgroup");
  EXPECT_EQ(layer["locked"], true);
  std::multiset<std::string> written;
  for (const Json& point : layer["objects"]) {
    EXPECT_EQ(point["point"], true);
    std::map<std::string, std::string> properties;
    for (const Json& property : point["properties"]) properties[property["name"]] = property["value"];
    EXPECT_EQ(point["name"], "") << "no label over the map";
    const double x = point["x"], y = point["y"];
    EXPECT_EQ(std::fmod(x, 7.0), 3.5) << "in the middle of its cell";
    written.insert((point["type"] == "problem" ? "problems " : "notes ") + properties["kind"] + " " +
                   std::to_string(static_cast<int>(x / 7) + 1) + "," + std::to_string(static_cast<int>(y / 7) + 1) +
                   " " + properties["description"]);
  }
  EXPECT_EQ(written, expected);
  // The map itself is a world to check, the same world.
  const testing::CliResult ofMap = cli.Run({"check", "map.tmj"}), ofWorld = cli.Run({"check", "in.sna"});
  EXPECT_EQ(ofMap.code, 1) << ofMap.err;
  EXPECT_EQ(std::regex_replace(ofMap.out, std::regex("^map\\.tmj: ", std::regex::multiline), ""),
            std::regex_replace(ofWorld.out, std::regex("^in\\.sna: ", std::regex::multiline), ""));

  // Emptied, moved, reworded or added to, the layer changes nothing.
  const Bytes direct = cli.folder.Read("direct.sna");
  const std::function<void(Json&)> edits[] = {
      [](Json& m) { Layer(m, "problems")["objects"] = Json::array(); },
      [](Json& m) {
        for (Json& point : Layer(m, "problems")["objects"]) {
          point["x"] = 1.5;
          point["properties"][1]["value"] = "mended";
        }
        Layer(m, "problems")["objects"].push_back(Layer(m, "problems")["objects"][0]);
      },
      [](Json& m) {
        Json& layers = m["layers"];
        for (std::size_t i = 0; i < layers.size(); ++i)
          if (layers[i]["name"] == "problems") layers.erase(i);
      },
  };
  for (const auto& edit : edits) {
    const testing::CliResult back = cli.EditedBack(edit);
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(cli.folder.Read("out.sna"), direct);
  }

  // The same in XML.
  ASSERT_EQ(cli.Run({"convert", "in.sna", "map.tmx"}).code, 0);
  std::string xml = Text(cli.folder.Read("map.tmx"));
  EXPECT_NE(xml.find("<objectgroup id=\"5\" name=\"problems\" locked=\"1\">"), std::string::npos);
  std::size_t points = 0;
  for (std::size_t at = xml.find("<point />"); at != std::string::npos; at = xml.find("<point />", at + 1)) ++points;
  EXPECT_EQ(points, expected.size());
  for (std::size_t at; (at = xml.find("<point />")) != std::string::npos;) xml.erase(at, 9);
  cli.folder.Write("edited.tmx", BytesOf(xml));
  ASSERT_EQ(cli.Run({"convert", "edited.tmx", "out.sna"}).code, 0);
  EXPECT_EQ(cli.folder.Read("out.sna"), direct);
}

// A map whose layers ask for what the editor cannot make is no world to any
// command: each names the cell, as convert does, and writes nothing.
TEST(TiledMaps, EveryCommandRefusesAMapTheEditorCannotMake) {
  for (const std::string format : {"tmj", "tmx"}) {
    SCOPED_TRACE(format);
    MapFolder cli;
    const std::string refused = "refused." + format;
    WriteEditedMap(cli, format, refused, {{"terrain", 5, 30, 1 + 7}});  // a new keep on plain land
    for (const std::vector<std::string>& args : {std::vector<std::string>{"info", refused},
                                                std::vector<std::string>{"render", refused, "map.png"},
                                                std::vector<std::string>{"diff", refused, "in.sna"},
                                                std::vector<std::string>{"convert", refused, "out.sna"}}) {
      SCOPED_TRACE(args[0]);
      const testing::CliResult result = cli.Run(args);
      EXPECT_EQ(result.code, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err.rfind("tharnwold: " + refused + ": Cell X = 4, Y = 29 (", 0), 0u) << result.err;
      EXPECT_EQ(result.ErrLines(), 1u) << result.err;
    }
    EXPECT_FALSE(cli.folder.Has("map.png"));
    EXPECT_FALSE(cli.folder.Has("out.sna"));
  }
}

struct Refusal {
  const char* what;
  std::function<void(Json&)> edit;
  const char* words;  // on the first line after "tharnwold: edited.tmj: "
  std::size_t lines = 1;  // one a cell refused
};

// Whatever the editor could not do is refused, with exit code 2, nothing
// written and the cell named as its status panel shows it.
TEST(TiledMaps, WhatTheEditorCouldNotDoIsRefusedWithTheCellNamed) {
  const Refusal refusals[] = {
      {"a new keep on plain land", [](Json& m) { Gid(m, "terrain", 5, 30) = 1 + 7; },
       "Cell X = 4, Y = 29 ("},
      {"a keep moved into another area",
       [](Json& m) {
         Gid(m, "terrain", 40, 20) = 1 + 15;
         Gid(m, "objects", 40, 20) = 0;
         Gid(m, "terrain", 42, 21) = 1 + 7;
         Gid(m, "objects", 42, 21) = 17 + 3;
       },
       "Cell X = 39, Y = 19 (Keep, Dodrak, Ice trolls): the Keep from X = 39, Y = 19 cannot go to X = 41, Y = 20: "
       "OUT OF DOMAIN !!",
       2},
      {"a keep edited", [](Json& m) { Gid(m, "objects", 40, 20) = 17 + 1; },
       "Cell X = 39, Y = 19 (Keep, Dodrak, Ice trolls): a Keep cannot be edited"},
      {"a protected cell", [](Json& m) { Gid(m, "terrain", 13, 41) = 1 + 9; },
       "Cell X = 12, Y = 40 ("},
      {"an army", [](Json& m) { Gid(m, "terrain", 38, 21) = 1 + 14; }, "Cell X = 37, Y = 20 (Plains, Dodrak, None): no key makes an Army."},
      {"an ice crown", [](Json& m) { Gid(m, "objects", 38, 21) = 17 + 14; },
       "Cell X = 37, Y = 20 (Plains, Dodrak, None): no key puts the Ice crown on a cell."},
      {"an unknown gid", [](Json& m) { Gid(m, "terrain", 1, 2) = 999; },
       "Cell X = 0, Y = 1 ("},
      {"a gid of another layer's tileset", [](Json& m) { Gid(m, "domains", 64, 61) = 1; }, "Cell X = 63, Y = 60 ("},
      {"a flipped tile", [](Json& m) { Gid(m, "terrain", 2, 1) = 0x80000000u + 16; },
       "is flipped or rotated."},
      {"an empty terrain cell", [](Json& m) { Gid(m, "terrain", 3, 1) = 0; }, "it is empty in layer terrain."},
      {"a map of another size", [](Json& m) { m["width"] = 65; }, "It is not a map of a world"},
      {"tiles of another size", [](Json& m) { m["tilewidth"] = 8; }, "this one is orthogonal, 64 x 61 tiles of 8 x 7."},
      {"no domains layer",
       [](Json& m) {
         Json& layers = m["layers"];
         layers.erase(2);
       },
       "It lacks its tile layer domains"},
      {"no objects tileset", [](Json& m) { m["tilesets"][1]["name"] = "things"; }, "It lacks its tileset objects"},
      {"no world in the properties", [](Json& m) { m["properties"].erase(0); }, "It carries no world"},
      {"a damaged block", [](Json& m) { m["properties"][0]["value"] = "AAAA"; }, "do not hold a world's blocks."},
      {"another kind", [](Json& m) { m["properties"][2]["value"] = "tap"; }, "names no kind of world file"},
      {"a layer of another size", [](Json& m) { Layer(m, "objects")["data"].erase(0); }, "Its layer objects is not 64 x 61 cells."},
      {"data of a compression Tiled does not write", [](Json& m) {
         Json& layer = Layer(m, "terrain");
         layer["encoding"] = "base64";
         layer["compression"] = "lz4";
         layer["data"] = "AAAA";
       }, "compressed with lz4"},
      {"damaged zstd data", [](Json& m) {
         Json& layer = Layer(m, "terrain");
         layer["encoding"] = "base64";
         layer["compression"] = "zstd";
         layer["data"] = "AAAA";
       }, ZstdLayersAvailable() ? "zstd" : "compressed with zstd"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    MapFolder cli;
    const testing::CliResult back = cli.EditedBack(refusal.edit);
    EXPECT_EQ(back.code, 2);
    EXPECT_EQ(back.ErrLines(), refusal.lines) << back.err;
    EXPECT_EQ(back.err.rfind("tharnwold: edited.tmj: ", 0), 0u) << back.err;
    EXPECT_NE(back.err.substr(0, back.err.find('\n')).find(refusal.words), std::string::npos) << back.err;
    EXPECT_FALSE(cli.folder.Has("out.sna"));
  }
}

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(THARN_TEST_FIXTURES) + "/tiled/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps of a few hundred bytes that claim layers of 2^20 x 2^20 cells, maps
// of 16384 x 16384 and 9999999 x 9999999, and 16 MiB of zeros packed in a
// layer: each is refused before anything of its claimed size is allocated
// (under the sanitizers, an allocation that large aborts the test).
TEST(TiledMaps, AMapThatClaimsMoreThanAWorldIsRefusedBeforeItIsAllocated) {
  const std::pair<const char*, const char*> maps[] = {
      {"huge-layer.tmj", "Its layer terrain is not 64 x 61 cells."},
      {"huge-layer.tmx", "Its layer terrain is not 64 x 61 cells."},
      {"huge-map.tmj", "this one is orthogonal, 16384 x 16384 tiles of 7 x 7."},
      {"huge-map.tmx", "this one is orthogonal, 9999999 x 9999999 tiles of 7 x 7."},
      {"zlib-bomb.tmj", "its layer data holds more cells than the map"},
  };
  for (const auto& [name, words] : maps) {
    SCOPED_TRACE(name);
    CliFolder cli;
    const Bytes bytes = Fixture(name);
    ASSERT_FALSE(bytes.empty());
    cli.folder.Write(name, bytes);
    const testing::CliResult result = cli.Run({"convert", name, "out.sna"});
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.ErrLines(), 1u) << result.err;
    EXPECT_NE(result.err.find(words), std::string::npos) << result.err;
    EXPECT_FALSE(cli.folder.Has("out.sna"));
  }
}

// A stronghold's object may stand anywhere in a map's text, at infinity or at
// no number at all (the XML reader takes "1e999" and "nan"): it is refused as
// lying outside the map, never turned into a cell (a fuzzer found this).
TEST(TiledMaps, AStrongholdObjectBeyondAnyNumberIsRefusedAsOutside) {
  for (const char* place : {"1e999", "-1e999", "nan"}) {
    SCOPED_TRACE(place);
    MapFolder cli;
    ASSERT_EQ(cli.Run({"convert", "in.sna", "map.tmx"}).code, 0);
    std::string text = Text(cli.folder.Read("map.tmx"));
    const std::size_t object = text.find("<object ");
    ASSERT_NE(object, std::string::npos);
    const std::size_t x = text.find(" x=\"", object) + 4;
    text.replace(x, text.find('"', x) - x, place);
    cli.folder.Write("far.tmx", BytesOf(text));
    const testing::CliResult result = cli.Run({"convert", "far.tmx", "out.sna"});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("lies outside the map."), std::string::npos) << result.err;
    EXPECT_FALSE(cli.folder.Has("out.sna"));
  }
}

// An import names every cell it refuses, in row order, and the cells it
// could make are made only with --keep-going: then OUT is written with the
// refused cells as they were, and the exit code is 1. The map is written by
// Tiled itself where it is installed.
TEST(TiledMaps, AnImportNamesEveryRefusalAndKeepGoingWritesTheRest) {
  const std::vector<testing::GidEdit> refusedEdits = {
      {"terrain", 38, 21, 1 + 14},   // an army
      {"terrain", 5, 30, 1 + 7},     // a new keep on plain land
      {"objects", 40, 20, 17 + 1},   // a keep edited
  };
  const testing::GidEdit madeEdit = {"terrain", 10, 10, 1 + 2};
  for (const std::string format : {"tmj", "tmx"}) {
    SCOPED_TRACE(format);
    MapFolder cli;
    std::vector<testing::GidEdit> edits = refusedEdits;
    edits.push_back(madeEdit);
    WriteEditedMap(cli, format, "painted." + format, edits);
    WriteEditedMap(cli, format, "made." + format, {madeEdit});
    std::string map = "painted." + format;
    if (TiledInstalled()) {
      map = "tiled." + format;
      ASSERT_EQ(TiledExport(cli.folder / ("painted." + format), cli.folder / map), 0);
    }
    const testing::CliResult refused = cli.Run({"convert", map, "out.sna"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_FALSE(cli.folder.Has("out.sna"));
    const std::string lead = "tharnwold: " + map + ": Cell X = ";
    std::istringstream lines(refused.err);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 3u) << refused.err;
    EXPECT_EQ(got[0].rfind(lead + "39, Y = 19 (Keep, Dodrak, Ice trolls): a Keep cannot be edited", 0), 0u) << got[0];
    EXPECT_EQ(got[1].rfind(lead + "37, Y = 20 (Plains, Dodrak, None): no key makes an Army.", 0), 0u) << got[1];
    EXPECT_EQ(got[2].rfind(lead + "4, Y = 29 (", 0), 0u) << got[2];

    const testing::CliResult kept = cli.Run({"convert", map, "out.sna", "--keep-going"});
    EXPECT_EQ(kept.code, 1);
    EXPECT_EQ(kept.err.substr(0, refused.err.size()), refused.err);
    EXPECT_EQ(kept.err.substr(refused.err.size()),
              "tharnwold: out.sna: written with 3 cells of " + map + " kept as the world had them.\n");
    ASSERT_TRUE(cli.folder.Has("out.sna"));
    // The one edit the editor could make is made, as a map of it alone makes it.
    ASSERT_EQ(cli.Run({"convert", "made." + format, "made.sna"}).code, 0);
    EXPECT_EQ(cli.folder.Read("out.sna"), cli.folder.Read("made.sna"));
  }
}

// The object of the stronghold at cell (X, Y) (from 0) in the strongholds layer.
Json& StrongholdObject(Json& map, int x, int y) {
  for (Json& layer : map["layers"])
    if (layer["name"] == "strongholds")
      for (Json& object : layer["objects"]) {
        int px = -1, py = -1;
        for (const Json& property : object["properties"]) {
          if (property["name"] == "X") px = property["value"];
          if (property["name"] == "Y") py = property["value"];
        }
        if (px == x && py == y) return object;
      }
  throw std::runtime_error("no stronghold object");
}

// A keep's object dragged in the strongholds layer is G's move: within its
// area the keep and its records go, as the keys carry them (the map as Tiled
// writes it again, where it is installed); into another area it is refused
// with G's words and nothing is written.
TEST(TiledMaps, AStrongholdDraggedInItsLayerMovesAsGCarriesIt) {
  testing::EditorSession editor([](WorldImage& world) { world = RecordedWorld(); world.DataLoaded = true; });
  editor.Type(testing::MovesFromStart(40, 20) + "G" + testing::MovesBetween(40, 20, 38, 21) + "G");
  editor.Run();
  const Bytes byKeys = testing::FileWithWorld(kSnapshotFile, editor.World());
  for (const std::string format : {"tmj", "tmx"}) {
    SCOPED_TRACE(format);
    MapFolder cli;
    const testing::CliResult within = cli.EditedBack([](Json& map) {
      Json& keep = StrongholdObject(map, 39, 19);
      keep["x"] = 7 * 37 + 2;  // dropped a little off the grid, its middle on (38, 21)
      keep["y"] = 7 * 20 + 1;
    }, "within.sna");
    std::string moved = "edited.tmj";
    if (format == "tmx") {
      if (!TiledInstalled()) continue;
      moved = "tiled.tmx";
      ASSERT_EQ(TiledExport(cli.folder / "edited.tmj", cli.folder / moved), 0);
    }
    const testing::CliResult back = format == "tmj" ? within : cli.Run({"convert", moved, "within.sna"});
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(cli.folder.Read("within.sna"), byKeys);

    const testing::CliResult out = cli.EditedBack([](Json& map) {
      Json& keep = StrongholdObject(map, 39, 19);
      keep["x"] = 7 * 41;
      keep["y"] = 7 * 20;
    }, "out.sna");
    EXPECT_EQ(out.code, 2);
    EXPECT_EQ(out.err, "tharnwold: edited.tmj: Cell X = 41, Y = 20 (Plains, Gorgrath, None): the Keep from X = 39, "
                       "Y = 19 cannot go to X = 41, Y = 20: OUT OF DOMAIN !! A stronghold moves only within its own "
                       "area.\n");
    EXPECT_FALSE(cli.folder.Has("out.sna"));
  }
}

// The oldest XML layer data, a <tile gid="..."/> element a cell (an empty
// one for gid 0), is read as the CSV it replaces.
TEST(TiledMaps, TheOldXmlTileElementsAreRead) {
  MapFolder cli;
  WriteEditedMap(cli, "tmx", "painted.tmx", {{"terrain", 10, 10, 1 + 2}, {"objects", 10, 10, 0}});
  const Bytes painted = cli.folder.Read("painted.tmx");
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_buffer(painted.data(), painted.size()));
  for (pugi::xml_node layer : xml.child("map").children("layer")) {
    pugi::xml_node data = layer.child("data");
    std::vector<std::uint32_t> gids;
    Reason reason;
    ASSERT_TRUE(DecodeCsvGids(data.child_value(), gids, reason));
    data.remove_attribute("encoding");
    data.remove_children();
    for (std::uint32_t gid : gids) {
      pugi::xml_node tile = data.append_child("tile");
      if (gid != 0) tile.append_attribute("gid") = gid;
    }
  }
  std::ostringstream text;
  xml.save(text);
  cli.folder.Write("old.tmx", BytesOf(text.str()));
  ASSERT_NE(text.str().find("<tile gid="), std::string::npos);
  const testing::CliResult old = cli.Run({"convert", "old.tmx", "old.sna"});
  ASSERT_EQ(old.code, 0) << old.err;
  ASSERT_EQ(cli.Run({"convert", "painted.tmx", "painted.sna"}).code, 0);
  EXPECT_EQ(cli.folder.Read("old.sna"), cli.folder.Read("painted.sna"));
  EXPECT_NE(cli.folder.Read("old.sna"), cli.folder.Read("direct.sna"));
}

// A map opens readable in Tiled: the domains' swatches hidden, the terrain
// and objects alone in view, and no stronghold labelled over its cell (its
// kind in its properties instead).
TEST(TiledMaps, AMapOpensWithTheDomainsHiddenAndNoLabels) {
  MapFolder cli;
  ASSERT_EQ(cli.Run({"convert", "in.sna", "map.tmj"}).code, 0);
  Json map = Json::parse(Text(cli.folder.Read("map.tmj")));
  EXPECT_EQ(Layer(map, "domains")["visible"], false);
  EXPECT_EQ(Layer(map, "terrain")["visible"], true);
  EXPECT_EQ(Layer(map, "objects")["visible"], true);
  Json& keep = StrongholdObject(map, 39, 19);
  EXPECT_EQ(keep["name"], "");
  EXPECT_EQ(keep["properties"][0], (Json{{"name", "stronghold"}, {"type", "string"}, {"value", "Keep"}}));
  ASSERT_EQ(cli.Run({"convert", "in.sna", "map.tmx"}).code, 0);
  pugi::xml_document xml;
  const Bytes tmx = cli.folder.Read("map.tmx");
  ASSERT_TRUE(xml.load_buffer(tmx.data(), tmx.size()));
  EXPECT_STREQ(xml.child("map").find_child_by_attribute("layer", "name", "domains").attribute("visible").value(), "0");
  EXPECT_FALSE(xml.child("map").child("objectgroup").child("object").attribute("name"));
}

// Past 100 refused cells the rest are counted on one line.
TEST(TiledMaps, AnImportNamesAHundredRefusalsAndCountsTheRest) {
  MapFolder cli;
  const WorldImage world = RecordedWorld();
  std::vector<testing::GidEdit> armies;
  for (int y = 1; y <= kMapRows && armies.size() < 130; ++y)
    for (int x = 1; x <= kMapColumns && armies.size() < 130; ++x)
      if (world.MapGrid[CellIndex(x, y)] % 16 != 14) armies.push_back({"terrain", x, y, 1 + 14});
  WriteEditedMap(cli, "tmj", "armies.tmj", armies);
  const testing::CliResult result = cli.Run({"convert", "armies.tmj", "out.sna"});
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(result.ErrLines(), 101u) << result.err;
  EXPECT_NE(result.err.find("tharnwold: armies.tmj: and 30 more cells the editor could not make as the map has them.\n"),
            std::string::npos)
      << result.err.substr(result.err.size() - 300);
  EXPECT_FALSE(cli.folder.Has("out.sna"));
}

#else

TEST(TiledMaps, ABuildWithoutTheLibrariesRefusesMaps) {
  testing::CliInMemory cli;
  cli.PutDemoWorld();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"convert", "l1.sna", "map.tmj"},
                                              std::vector<std::string>{"convert", "map.tmx", "out.sna"}}) {
    const testing::CliResult result = cli.Run(args);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("Tiled maps (.tmj, .tmx) are not read or written by this build"), std::string::npos);
    EXPECT_FALSE(cli.folder.Has("out.sna"));
    EXPECT_FALSE(cli.folder.Has("map.tmj"));
  }
}

#endif

}  // namespace
}  // namespace tharn
