// The four file commands of the main menu: load and save a snapshot, load and
// save the game executable. Both kinds go through one load and one save,
// driven by the kind's table. A failed command shows why on its screen, waits
// for a key and returns to the menu with the world and the files on disk as
// they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "platform/platform.h"
#include "platform/shared_globals.h"
#include "world/file_name_prompt.h"
#include "world/world_file_kinds.h"
#include "world/world_image.h"

namespace tharn {

class WorldFiles {
 public:
  WorldFiles(Platform& platform, SharedGlobals& globals, WorldImage& world, EditorState& editor)
      : platform_(platform), globals_(globals), world_(world), editor_(editor), prompt_(platform, globals) {}

  void LoadSnapshot() { LoadWorld(kSnapshotFile); }
  void SaveSnapshot() { SaveWorld(kSnapshotFile); }
  void LoadGameExecutable() { LoadWorld(kGameExecutableFile); }
  void SaveGameExecutable() { SaveWorld(kGameExecutableFile); }

  FileNamePrompt& Prompt() { return prompt_; }

 private:
  void LoadWorld(const WorldFileKind& kind);
  void SaveWorld(const WorldFileKind& kind);
  // The file as it will be written: the template with both blocks replaced.
  void ReplaceBlocks(const WorldFileKind& kind, std::vector<std::uint8_t>& bytes);
  // Writes `bytes` to a new file beside `path` and renames it over `path`.
  // A failure removes the new file and leaves `path` as it was.
  FileStatus WriteInPlaceOf(const std::string& path, bool exists, const std::vector<std::uint8_t>& bytes);
  // Reads the file's first `limit` bytes, or all of it when `limit` is 0.
  FileStatus ReadFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes);
  // The failure screen: what failed, why, and a wait for one key.
  void ShowFailure(const std::string& heading, const std::string& reason);

  Platform& platform_;
  SharedGlobals& globals_;
  WorldImage& world_;
  EditorState& editor_;
  FileNamePrompt prompt_;
};

}  // namespace tharn
