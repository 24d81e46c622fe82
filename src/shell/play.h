// F5: the world in memory, as S (or C) would save it, written into a game
// file of the kind last loaded, in a private temporary folder, and started in
// an emulator that the editor does not wait for. The editor's keys and world
// stay as they were; the file goes when the emulator ends. When the world
// cannot be played, one line says why, on standard error and in the window's
// title, and no key is taken for it.
#pragma once

#include <string>
#include <utility>

#include "emulators/emulator_commands.h"
#include "platform/process/process.h"
#include "platform/text_sink.h"
#include "shell/world_files.h"
#include "shell/world_hand_over.h"

namespace tharn {

// The names of the played files' folders begin with it; folders of it that
// their watcher left are removed at the next start.
inline constexpr const char* kPlayFolderPrefix = "tharnwold-play-";

// The desktop's hand-over: the main program makes one and gives it to the
// program, whose F5 it serves.
class Player final : public WorldHandOver {
 public:
  // `err`: where the lines go (the program's standard error); `settings`:
  // the commands the user chose; `configPath`: where they are configured;
  // `pathVariable`: the PATH the emulators are looked for in.
  Player(TextSink& err, PlaySettings settings, std::string configPath, std::string pathVariable)
      : err_(err),
        settings_(std::move(settings)),
        configPath_(std::move(configPath)),
        pathVariable_(std::move(pathVariable)) {}

  void HandOver(WorldFiles& files) override;
  // Collects the emulators that have ended.
  void AtWait() override { launcher_.Reap(); }
  std::string Notice() const override { return notice_; }

 private:
  void Refuse(std::string line);

  TextSink& err_;
  const PlaySettings settings_;
  const std::string configPath_;
  const std::string pathVariable_;
  ProcessLauncher launcher_;
  std::string notice_;
};

}  // namespace tharn
