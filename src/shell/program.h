// The program object: it owns every piece of the program's state, so a test
// can make a fresh program, run it on a key script and read its exit code.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/screen_basics.h"
#include "editor/tile_set.h"
#include "images/screenshots.h"
#include "machine/machine.h"
#include "session/recovery_keeper.h"
#include "session/world_history.h"
#include "shell/main_menu.h"
#include "shell/world_files.h"
#include "world/world_image.h"

namespace tharn {

// The editor's name, with which its lines on standard error begin.
inline constexpr const char* kEditorName = "tharnwold-edit";

class Program {
 public:
  // `heapBytes` is the room the heap offers for image buffers.
  Program(Host& host, FileService& files, std::ostream& out, std::ostream& err,
          std::size_t heapBytes = RunTime::kDefaultHeapBytes);
  // The keyboard's hooks point into the program.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up, the main menu, shutdown. Returns the exit code.
  int Run();
  // Start-up alone: the device open, the erasers and tile images made, the
  // world image initialised. Tests and benchmarks call it to drive one part of
  // the program afterwards; outside Run a way of ending the program arrives as
  // a thrown ProgramExit.
  void StartUp();
  // Keeps a recovery copy of unsaved edits in `stateFolder` (see
  // platform/user_folders.h), and offers the working folder's copy back at
  // start. Without a call the program keeps none.
  void KeepRecoveryCopiesIn(std::string stateFolder) { recovery.KeepIn(std::move(stateFolder)); }
  // At start, when the working folder has a recovery copy: the question
  // whether to restore it, and the answer carried out.
  void OfferRecovery();

  // A world to load before the menu shows, as L or M would load it: the FILE
  // of the command line, in the file service's folder. None: no world.
  const WorldFileKind* startKind = nullptr;
  std::string startFile;

  Machine machine;
  Screenshots screenshots;  // PrintScreen's pictures
  ScreenBasics screen;
  WorldImage world;
  EditorState editorState;
  TileSet tiles;
  WorldHistory history;  // the steps undo and redo go through
  Editor editor;
  WorldFiles worldFiles;
  RecoveryKeeper recovery;
  Shell shell;

 private:
  // The stronghold in hand, with the cell it came from, if any.
  std::optional<HeldCell> HeldStronghold() const;
  // The recovery copy put on the disk, as a wait that lasted a moment and
  // the program's end do; then what stands in its way told.
  void SettleRecovery(bool showTitle = true);
  void TellRecovery(bool showTitle = true);

  Host& host_;
  std::ostream& err_;
};

}  // namespace tharn
