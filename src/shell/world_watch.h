// The world's file on the disk, watched while the editor runs: the file the
// world was last loaded from or saved to. When another program changes it
// (writes it in place, renames another file over it, removes it), the
// editor finds out at its next wait, and at the main menu's or the editor's
// read of a command key asks once whether to load the new contents, as one
// step that Ctrl+Z takes back. A file that is gone, or that cannot be
// loaded, is named in the title, and the world stays; a change that the
// user chose to keep out makes a later save over the file ask first.
//
// What counts is the file's bytes: a change is a file that differs from what
// this editor last read or wrote, so the editor's own saves, and a file
// touched but not changed, ask nothing. So does a file whose new world is
// the world in memory: the title then names it as saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/world_reload.h"
#include "platform/files/file_service.h"
#include "platform/host.h"
#include "session/world_bytes.h"
#include "session/world_history.h"
#include "shell/world_files.h"
#include "world/formats/reason.h"
#include "world/formats/wanted_cells.h"
#include "world/world_image.h"

namespace tharn {

class WorldWatch final : public WorldReload, public OverwriteQuestion {
 public:
  WorldWatch(Host& host, FileService& files, WorldFiles& worldFiles, WorldImage& world, WorldHistory& history,
             Editor& editor)
      : host_(host),
        files_(files),
        worldFiles_(worldFiles),
        world_(world),
        history_(history),
        editor_(editor),
        exchange_(files) {}

  // Before every wait: after a load or a save, the host watches that file,
  // and what was known of the file before is forgotten.
  void Follow();
  // The host says the file may have changed: it is read and judged at once.
  void Noticed();
  // At the menu's or the editor's read of a command key: the question, when
  // a change waits for it and no action is under way (a stronghold carried,
  // a stroke of the pointer); Yes loads the new world as one undo step,
  // anything else keeps the world in memory and asks no more about that
  // change. A Tiled map's world is the one its cells make, typed by the
  // editor's keys on the world the map carries, as a map given at the start
  // is loaded: that is tried first, and put back, so that a map the editor's
  // rules refuse is named in the title and asked about not at all.
  bool OfferReload(std::vector<int>& changedCells, bool editorOpen) override;
  // Before a save writes over the world's own file: when another program
  // changed it since this editor last read or wrote it, whether to write over
  // it. A host that cannot ask lets the save write, as saves always have.
  bool MaySaveOver(const std::string& name, const WorldFileKind& kind) override;

  // What the title adds about the file on the disk: " - deleted from the
  // disk" and the like; empty while the file is as the editor knows it.
  std::string TitleNote() const;

 private:
  // What the title tells of the file.
  enum class Note : std::uint8_t { None, Deleted, Unloadable, KeptOut };
  // A change to ask about: the file's new bytes and their world; a map's
  // world as it carries it until its cells are made.
  struct Change {
    std::vector<std::uint8_t> file;
    WorldBytes world;
    std::optional<WantedCells> wanted{};
  };
  // The world in memory is the file's, `file` its bytes now.
  void TakeAsSynced(std::vector<std::uint8_t> file);
  // The change of `file` asked about no more, with the note it leaves.
  void Settle(std::vector<std::uint8_t> file, Note note);
  // A map's cells made on the world it carries, by the editor's keys on the
  // editor, and the world in memory put back; false when the keys could not
  // make them all.
  bool MakeMapWorld(Change& change, bool editorOpen);

  Host& host_;
  FileService& files_;
  WorldFiles& worldFiles_;
  WorldImage& world_;
  WorldHistory& history_;
  Editor& editor_;
  WorldExchange exchange_;
  std::string watched_;
  std::uint64_t followedSyncs_ = 0;
  std::optional<Change> pending_;
  Note note_ = Note::None;
  Reason unloadable_;  // why the file's new contents could not be loaded
  // The change last settled (kept out by the answer, or a map the editor's
  // keys could not make), asked about no more: its bytes, and the note it
  // left.
  struct Settled {
    std::vector<std::uint8_t> file;
    Note note;
    Reason why;
  };
  std::optional<Settled> settled_;
  WorldImage scratch_;  // the new contents' world, loaded to be judged
};

}  // namespace tharn
