// A whole headless program with a world in it but no files: the world is put
// into the image when the main menu first waits for a key, as a load would
// leave it, and the script starts with "E" so the editor opens on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/keys/key_script.h"
#include "support/headless_program.h"

namespace tharn::testing {

// The area of (x, y) in the plain world: 8 x 8 blocks of cells, ids 0..63.
constexpr std::uint8_t PlainArea(int x, int y) { return static_cast<std::uint8_t>((x - 1) / 8 + 8 * ((y - 1) / 8)); }
// What the plain world holds in block 1 before the map region: a value no
// position record byte 0 can take (columns are 0..63), so no search matches.
constexpr std::uint8_t kNoRecordByte = 0xEE;
// The 62nd row of the area layer, which the editor never shows or touches.
constexpr std::uint8_t kHiddenAreaRow = 0xA7;

inline void SetCell(WorldImage& world, int x, int y, std::uint8_t cell) { world.MapGrid[CellIndex(x, y)] = cell; }
inline void SetArea(WorldImage& world, int x, int y, std::uint8_t area) { world.AreaLayer[CellIndex(x, y)] = area; }
// A position record at block-1 offset p naming (x, y): bytes x - 1 and y.
inline void SetRecord(WorldImage& world, int p, int x, int y) {
  world.RecordBlock[p + 1] = static_cast<std::uint8_t>(x - 1);
  world.RecordBlock[p + 2] = static_cast<std::uint8_t>(y);
}
inline std::uint8_t CellAt(const WorldImage& world, int x, int y) { return world.MapGrid[CellIndex(x, y)]; }
inline std::uint8_t AreaAt(const WorldImage& world, int x, int y) { return world.AreaLayer[CellIndex(x, y)]; }

// Every cell Plains without object, areas in 8 x 8 blocks, no position
// records; block 1 as SplitBlockOne leaves it after a load.
inline void BuildPlainWorld(WorldImage& world) {
  for (int i = 1; i <= kMapRegionOffset; ++i) world.TransferBlock[i] = kNoRecordByte;
  for (int i = kMapRegionOffset + 1; i <= kBlockOneBytes; ++i) world.TransferBlock[i] = 0x0F;
  world.SplitBlockOne();
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) SetArea(world, x, y, PlainArea(x, y));
  for (int i = kMapCells + 1; i <= kAreaBytes; ++i) world.AreaLayer[i] = kHiddenAreaRow;
  world.DataLoaded = true;
}

// The plain world with a Keep with Wolves at (40, 20), in its area 20 (x
// 33..40, y 17..24), named by a stronghold record at 226 and an occupant
// record at 1202. (38, 21) lies in its area, (41, 20) in area 21.
inline constexpr int kKeepX = 40, kKeepY = 20;
inline void BuildKeepWorld(WorldImage& world) {
  BuildPlainWorld(world);
  SetCell(world, kKeepX, kKeepY, 0x17);
  SetRecord(world, 226, kKeepX, kKeepY);
  SetRecord(world, 1202, kKeepX, kKeepY);
}

// The plain world with one finding of every kind of the map's check, in row
// order: a citadel named by stronghold records 4 and 10 at (3, 4); a cell of
// domain 9 apart from it at (5, 5); a Moon ring on Forest at (48, 19); a keep
// named by no record at (40, 20); a keep whose search stops inside occupant
// record 0 at (10, 30); and the protected start cell's keep, named by no
// record, at (22, 37).
inline void BuildFindingsWorld(WorldImage& world) {
  BuildPlainWorld(world);
  SetCell(world, 3, 4, 0x01);
  SetRecord(world, 226, 3, 4);
  SetRecord(world, 250, 3, 4);
  SetArea(world, 5, 5, 9);
  SetCell(world, 48, 19, 0xF2);
  SetCell(world, 40, 20, 0x07);
  SetCell(world, 10, 30, 0x07);
  SetRecord(world, kOccupantTableOffset + 8, 10, 30);
  SetCell(world, 22, 37, 0x07);
}

// Upper-case moves from (fromX, fromY) to (toX, toY) without wrapping:
// upper case so that "K" moves left without setting SnowHall on the way.
inline std::string MovesBetween(int fromX, int fromY, int toX, int toY) {
  std::string keys;
  keys.append(static_cast<std::size_t>(toX > fromX ? toX - fromX : 0), 'M');
  keys.append(static_cast<std::size_t>(toX < fromX ? fromX - toX : 0), 'K');
  keys.append(static_cast<std::size_t>(toY > fromY ? toY - fromY : 0), 'P');
  keys.append(static_cast<std::size_t>(toY < fromY ? fromY - toY : 0), 'H');
  return keys;
}
// The same from the start cell (22, 37).
inline std::string MovesFromStart(int x, int y) { return MovesBetween(22, 37, x, y); }

class EditorSession {
 public:
  using WorldBuilder = std::function<void(WorldImage&)>;
  // Called at every wait for a key after the world is in, with the number of
  // script events handed over so far ("E" is event 1) and the shown page.
  using WaitWatcher = std::function<void(int handed, const Page& shown)>;

  explicit EditorSession(WorldBuilder build = BuildPlainWorld) : build_(std::move(build)) { Begin(); }
  // The same, with `files` as the program's files, for a script that loads
  // another world from them.
  EditorSession(WorldBuilder build, FileService& files) : run(files), build_(std::move(build)) { Begin(); }
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  EditorSession& Type(std::string_view keys) {
    run.host.Type(keys);
    return *this;
  }
  EditorSession& Press(std::uint8_t scanCode) {
    run.host.Press(scanCode);
    return *this;
  }
  // A script in the notation of key_script.h, pointer tokens and all.
  EditorSession& Script(std::string_view script) {
    std::vector<HostEvent> events;
    std::string error;
    EXPECT_TRUE(KeyScriptEvents(script, events, error)) << script << ": " << error;
    for (const HostEvent& event : events) run.host.Push(event);
    return *this;
  }
  // Runs until the script is used up; the last picture stays on page 0.
  int Run() { return run.Run(); }

  WorldImage& World() { return run.program->world(); }
  EditorState& State() { return run.program->editorState(); }
  const Page& Screen() const { return run.Screen(); }
  std::uint8_t Pixel(int x, int y) const { return run.Pixel(x, y); }

  WaitWatcher watcher;
  HeadlessProgram run;

 private:
  void Begin() {
    run.host.onWait = [this](const Page& shown) {
      if (!installed_) {
        build_(run.program->world());
        installed_ = true;
      } else if (watcher) {
        watcher(handed_, shown);
      }
      ++handed_;
    };
    run.host.Type("E");
  }

  WorldBuilder build_;
  bool installed_ = false;
  int handed_ = 0;
};

}  // namespace tharn::testing
