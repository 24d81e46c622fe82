// The four file commands of the main menu: load and save a snapshot, load and
// save the game executable. Both kinds go through one load and one save,
// driven by the table of their commands. A failed command shows why on its screen, waits
// for a key and returns to the menu with the world and the files on disk as
// they were. A world loaded is a new start: the carry ends and the undo
// history begins afresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/screen_basics.h"
#include "editor/editor_state.h"
#include "machine/machine.h"
#include "session/recovery_copy.h"
#include "session/world_history.h"
#include "session/world_title.h"
#include "shell/file_commands.h"
#include "shell/file_name_prompt.h"
#include "world/formats/wanted_cells.h"
#include "world/formats/world_exchange.h"
#include "world/formats/world_file_kinds.h"
#include "world/world_image.h"

namespace tharn {

// Makes the cells a map asks of the world it carries, which is the world in
// memory, with the editor's own keys: the program runs them on its editor.
// The words of what the keys could not make, as the command line says them;
// none when they made it all.
class MapCellMaker {
 public:
  virtual std::optional<std::string> MakeMapCells(const WantedCells& wanted) = 0;

 protected:
  ~MapCellMaker() = default;
};

// Asked before a save writes over the file at `name` (as typed, or the
// save's fixed name): false calls the save off, and nothing is written.
class OverwriteQuestion {
 public:
  virtual bool MaySaveOver(const std::string& name, const WorldFileKind& kind) = 0;

 protected:
  ~OverwriteQuestion() = default;
};

class WorldFiles {
 public:
  WorldFiles(Machine& machine, ScreenBasics& screen, WorldImage& world, EditorState& editorState,
             WorldHistory& history)
      : machine_(machine),
        screen_(screen),
        world_(world),
        editorState_(editorState),
        history_(history),
        prompt_(machine, screen),
        exchange_(machine.files),
        title_(world) {}

  void LoadSnapshot() { LoadWorld(kSnapshotCommands); }
  void SaveSnapshot() { SaveWorld(kSnapshotCommands); }
  void LoadGameExecutable() { LoadWorld(kGameExecutableCommands); }
  void SaveGameExecutable() { SaveWorld(kGameExecutableCommands); }
  // W: the world written back into the Tiled map it was loaded from, the
  // same map with its layers made anew (WorldExchange::UpdateMap); nothing
  // without a world from a map. A failure shows the failure screen.
  void WriteBackToMap();

  // The world of `name` (a file of `kind`) loaded as LoadWorld loads it,
  // without the prompt: the world a file given at the start holds. A failure
  // shows the failure screen. A Tiled map (.tmj, .tmx) gives the world it
  // carries with the cells it asks for made by `mapCells`; a map whose cells
  // they cannot make is not loaded, and the failure screen names the cell.
  void LoadAtStart(const WorldFileKind& kind, const std::string& name);

  // Who makes a map's cells with the editor's keys: the program.
  MapCellMaker* mapCells = nullptr;

  FileNamePrompt& Prompt() { return prompt_; }
  // The file the world was last loaded from or saved to, for the window's title.
  const WorldTitle& Title() const { return title_; }
  // That file's path as found, relative to the working folder unless typed
  // with a folder; empty before any load.
  const std::string& SyncedPath() const { return syncedPath_; }
  // Whether a world is in memory, loaded or restored.
  bool WorldLoaded() const { return world_.DataLoaded; }
  // The file's kind, and its bytes as this editor last read or wrote them
  // (none when it could not read them); the count of loads and saves so
  // far, which tells that they were read or written again.
  const WorldFileKind* SyncedKind() const { return syncedKind_; }
  const std::vector<std::uint8_t>& SyncedBytes() const { return syncedBytes_; }
  std::uint64_t Syncs() const { return syncs_; }
  // The world in memory is that of the file's new `bytes`, loaded anew:
  // the title names the file as it did, without a "*".
  void Resynced(std::vector<std::uint8_t> bytes);
  // The kind of file the world was last loaded from; null before any load.
  const WorldFileKind* LoadedKind() const { return loadedKind_; }
  // The kind a play writes the world as: the game's executable after M,
  // a snapshot after anything else.
  const WorldFileKind& KindToPlay() const {
    return loadedKind_ == &kGameExecutableFile ? kGameExecutableFile : kSnapshotFile;
  }

  // The world of a recovery copy, in memory as if loaded from the copy's
  // file, which it differs from: the title names that file with a "*".
  void Restore(const RecoveryCopy& copy);

  // The world in memory written into `name` as the save command of `kind`
  // writes it (from the kind's template, a carried stronghold at its
  // origin), for a game to play: no screen is drawn, and the title and the
  // carry stay as they are. `bytes`, when given, receives what was written.
  ExchangeResult SaveCopy(const WorldFileKind& kind, const std::string& name,
                          std::vector<std::uint8_t>* bytes = nullptr);

  // The stronghold the editor carries, if any, with the cell it came from:
  // a save, and the recovery copy, write it there.
  std::optional<HeldCell> HeldStronghold() const;

  // Asked before S and C write; none: they write.
  OverwriteQuestion* overwrite = nullptr;

 private:
  void LoadWorld(const FileCommands& commands);
  // The load itself, once the name is known, and what follows a good one.
  void LoadNamed(const WorldFileKind& kind, const std::string& name);
  // The world of `name` into the world in memory, a map's with its cells
  // made; the world stays as it was when that fails. `bytes` receives the
  // file as it was read.
  ExchangeResult LoadWorldOf(const WorldFileKind& kind, const std::string& name, std::vector<std::uint8_t>& bytes);
  // The new world in: the old world's carry and undo steps go with it.
  void NewStart();
  // The world in memory is that of `path`, a file of `kind` holding `bytes`.
  void Synced(const std::string& path, const WorldFileKind& kind, std::vector<std::uint8_t> bytes);
  void SaveWorld(const FileCommands& commands);
  // The failure screen: what failed, why, and a wait for one key. `typed`:
  // the output's name was typed, and may be typed again.
  void ShowFailure(const ExchangeResult& failure, bool typed);
  // The file a name typed at the prompt names, with the commands' extension.
  static std::string FileNameOf(const std::string& typedName, const FileCommands& commands);

  Machine& machine_;
  ScreenBasics& screen_;
  WorldImage& world_;
  EditorState& editorState_;
  WorldHistory& history_;
  FileNamePrompt prompt_;
  WorldExchange exchange_;
  WorldTitle title_;
  std::string syncedPath_;
  const WorldFileKind* syncedKind_ = nullptr;
  std::vector<std::uint8_t> syncedBytes_;
  std::uint64_t syncs_ = 0;
  const WorldFileKind* loadedKind_ = nullptr;
  std::string loadedPath_;  // the file it was loaded from, as found
};

// A failed load or save in one line: the failure screen's heading and reason.
std::string FailureLine(const ExchangeResult& failure);

}  // namespace tharn
