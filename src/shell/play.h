// F5: the world in memory, as S (or C) would save it, written into a game
// file of the kind last loaded, in a private temporary folder, and started in
// an emulator that the editor does not wait for. The editor's keys and world
// stay as they were; the file goes when the emulator ends. When the world
// cannot be played, one line says why, on standard error and in the window's
// title, and no key is taken for it.
#pragma once

#include <string>

#include "editor/play_key.h"
#include "emulators/emulator_commands.h"
#include "machine/machine.h"
#include "platform/process/process.h"
#include "platform/text_sink.h"
#include "shell/world_files.h"
#include "world/formats/world_exchange.h"
#include "world/world_image.h"

namespace tharn {

// The names of the played files' folders begin with it; folders of it that
// their watcher left are removed at the next start.
inline constexpr const char* kPlayFolderPrefix = "tharnwold-play-";

// Where the world goes to be played in place of an emulator: the web page
// takes it into a player of its own.
class WorldHandOver {
 public:
  virtual void HandOver(WorldFiles& files) = 0;

 protected:
  ~WorldHandOver() = default;
};

class Player {
 public:
  // `settings`: the commands the user chose; `configPath`: where they are
  // configured; `pathVariable`: the PATH the emulators are looked for in.
  // All three are the program's options, which outlive the player.
  Player(WorldImage& world, WorldFiles& files, TextSink& err, const PlaySettings& settings,
         const std::string& configPath, const std::string& pathVariable)
      : world_(world),
        files_(files),
        err_(err),
        settings_(settings),
        configPath_(configPath),
        pathVariable_(pathVariable) {}

  void Play();
  // Called at the program's waits: collects the emulators that have ended.
  void AtWait() { launcher_.Reap(); }
  // Why the last F5 could not play; empty after one that could.
  const std::string& Notice() const { return notice_; }

 private:
  void Refuse(std::string line);

  WorldImage& world_;
  WorldFiles& files_;
  TextSink& err_;
  const PlaySettings& settings_;
  const std::string& configPath_;
  const std::string& pathVariable_;
  ProcessLauncher launcher_;
  std::string notice_;
};

}  // namespace tharn
