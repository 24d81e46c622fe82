// The program object: it owns every piece of the program's state, so a test
// can make a fresh program, run it on a key script and read its exit code.
// What it does at a wait, a close request and PrintScreen stands here, where
// the keyboard reports them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "drawing/screen_basics.h"
#include "drawing/tile_set.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/play_key.h"
#include "images/screenshots.h"
#include "machine/keys/keyboard_listener.h"
#include "machine/machine.h"
#include "platform/text_sink.h"
#include "session/recovery_keeper.h"
#include "session/world_history.h"
#include "shell/main_menu.h"
#include "shell/world_files.h"
#include "shell/world_hand_over.h"
#include "shell/world_watch.h"
#include "world/world_image.h"

namespace tharn {

// The editor's name, with which its lines on standard error begin.
inline constexpr const char* kEditorName = "tharnwold-edit";

// How a program is to run, beyond the host, files and streams it runs on.
struct ProgramOptions {
  // Where the recovery copies of unsaved edits are kept (see
  // platform/user_folders.h): the working folder's copy is offered back at
  // start. An empty name: the environment names no such folder, which the
  // program says. None, as in tests: the program keeps none and says nothing.
  std::optional<std::string> stateFolder{};
  // A world to load before the menu shows, as L or M would load it: the FILE
  // of the command line, in the file service's folder. No kind: no world.
  const WorldFileKind* startKind = nullptr;
  std::string startFile{};
  // The full path of the folder the program was started in, which the paths
  // of PrintScreen's pictures are printed relative to; empty: bare names.
  std::string screenshotStartFolder{};
  // The room the heap offers for image buffers.
  std::size_t heapBytes = RunTime::kDefaultHeapBytes;
  // Seconds since 1970 for a recovery copy's time; empty: the system clock.
  std::function<std::int64_t()> clock{};
  // Where F5 and the page's Play hand the world to: the desktop's emulators
  // (shell/play.h) or the page's own player. It outlives the program. Null:
  // F5 does nothing, as any key without a command.
  WorldHandOver* handOver = nullptr;
};

class Program final : private KeyboardListener, private PlayKey, private MapCellMaker {
 public:
  Program(Host& host, FileService& files, TextSink& out, TextSink& err, ProgramOptions options = {});
  // The keyboard reports to the program, and the parts hold references into it.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up, the main menu, shutdown. Returns the exit code.
  int Run();
  // Start-up alone: the device open, the erasers and tile images made, the
  // world image initialised. Tests and benchmarks call it to drive one part of
  // the program afterwards; outside Run a way of ending the program arrives as
  // a thrown ProgramExit.
  void StartUp();

  // The parts, for tests, benchmarks and tools that drive or look at one of
  // them after StartUp.
  Machine& machine() { return machine_; }
  const Machine& machine() const { return machine_; }
  const ScreenBasics& screen() const { return screen_; }
  WorldImage& world() { return world_; }
  EditorState& editorState() { return editorState_; }
  const TileSet& tiles() const { return tiles_; }
  TileSet& tiles() { return tiles_; }
  const WorldHistory& history() const { return history_; }
  WorldHistory& history() { return history_; }
  Editor& editor() { return editor_; }
  WorldFiles& worldFiles() { return worldFiles_; }
  Shell& shell() { return shell_; }

 private:
  // The title follows the world's file and its edits, and so does the
  // recovery copy; the host hears whether leaving now would lose edits.
  void BeforeWait() override;
  // Closing the window asks first while there are edits to lose. A host
  // that cannot ask lets the program end, as it always has.
  bool MayClose() override;
  void Screenshot() override;
  void Idle() override { SettleRecovery(); }
  // F5 in the editor or at the menu, and the page's Play.
  void Play() override;
  void PlayRequested() override { Play(); }
  void FileChanged() override { watch_.Noticed(); }
  // At start, when the working folder has a recovery copy: the question
  // whether to restore it, and the answer carried out.
  void OfferRecovery();
  // A map's cells, loaded as FILE or restored with a recovery copy, as a
  // cell plan typed on the editor itself.
  std::optional<std::string> MakeMapCells(const WantedCells& wanted) override;

  // The recovery copy put on the disk, as a wait that lasted a moment and
  // the program's end do; then what stands in its way told.
  void SettleRecovery(bool showTitle = true);
  // Each trouble of the copy once, on standard error, and in the title for
  // as long as the edits have no copy; the title carries the line of an F5
  // that could not play too, and the finding the problems view's Tab went
  // to. Neither takes a key.
  void TellRecovery(bool showTitle = true);

  Host& host_;
  TextSink& err_;
  ProgramOptions options_;
  Machine machine_;
  Screenshots screenshots_;  // PrintScreen's pictures
  ScreenBasics screen_;
  WorldImage world_;
  EditorState editorState_;
  TileSet tiles_;
  WorldHistory history_;  // the steps undo and redo go through
  Editor editor_;
  WorldFiles worldFiles_;
  WorldWatch watch_;  // the world's file on the disk
  RecoveryKeeper recovery_;
  Shell shell_;
};

}  // namespace tharn
