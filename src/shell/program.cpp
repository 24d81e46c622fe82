#include "shell/program.h"

#include <ostream>

#include "machine/program_exit.h"
#include "shell/recovery_words.h"
#include "shell/window_title.h"

namespace tharn {

Program::Program(Host& host, FileService& files, std::ostream& out, std::ostream& err,
                 std::size_t heapBytes)
    : machine(host, files, out, err, heapBytes),
      screenshots(machine.graph, files, out, err, kEditorName),
      tiles(machine, screen, world),
      history(world),
      editor(machine, screen, world, tiles, editorState, history),
      worldFiles(machine, screen, world),
      recovery(files),
      shell(machine, screen, world, tiles, editor, worldFiles),
      host_(host),
      err_(err) {
  machine.keyboard.screenshot = [this] { screenshots.Save(); };
  // The title follows the world's file and its edits, and so does the
  // recovery copy; closing the window asks first while there are edits to lose.
  machine.keyboard.beforeWait = [this] {
    recovery.Update(world, HeldStronghold(), worldFiles.Title().Unsaved(), worldFiles.SyncedPath());
    TellRecovery();
  };
  machine.keyboard.idle = [this] { SettleRecovery(); };
  machine.keyboard.unsavedEdits = [this] { return worldFiles.Title().Unsaved(); };
  worldFiles.carriedStronghold = [this] { return HeldStronghold(); };
  worldFiles.endCarry = [this] { editorState.Carrying = false; };
  // A world loaded is a new start: its edits are undone by loading it again.
  worldFiles.worldLoaded = [this] { history.Clear(); };
}

void Program::SettleRecovery(bool showTitle) {
  recovery.Settle(world, HeldStronghold(), worldFiles.Title().Unsaved(), worldFiles.SyncedPath());
  TellRecovery(showTitle);
}

// Each trouble once, on standard error, and in the title for as long as the
// edits have no copy: neither takes a key.
void Program::TellRecovery(bool showTitle) {
  for (const RecoveryNotice& notice : recovery.TakeNotices())
    err_ << kEditorName << ": " << RecoveryNoticeLine(notice) << std::endl;
  if (showTitle) host_.SetTitle(WindowTitle(worldFiles.Title(), recovery.Unkept()));
}

std::optional<HeldCell> Program::HeldStronghold() const {
  if (!editorState.Carrying) return std::nullopt;
  return HeldCell{CellIndex(editorState.OriginX, editorState.OriginY), editorState.CarriedCell};
}

void Program::StartUp() {
  GraphDevice& graph = machine.graph;
  graph.InitGraph(0, 0, "");  // the outcome shows at the first drawing operation
  screen.MaxY = graph.GetMaxY();
  screen.MaxX = graph.GetMaxX();
  screen.FieldEraser = machine.runTime.GetMem(graph.ImageSize(0, 0, 36, 8));
  graph.GetImage(0, 0, 36, 8, screen.FieldEraser);
  screen.TileEraser = machine.runTime.GetMem(graph.ImageSize(0, 0, 7, 7));
  graph.GetImage(0, 0, 7, 7, screen.TileEraser);
  world.InitWorldImage();
  graph.SetUserCharSize(1, 1, 1, 1);
  graph.SetTextStyle(0, 0, 0);
  world.DataLoaded = false;
  tiles.RenderTileImages();
}

// However the run ends, the copy stays as the last wait left it, now on the
// disk, and the lock goes with the run, as it would with the process.
int Program::Run() {
  int code = 0;
  try {
    StartUp();
    // The FILE of the command line first: a recovery copy restored after it
    // is the world the user chose to keep.
    if (startKind != nullptr) worldFiles.LoadAtStart(*startKind, startFile);
    OfferRecovery();
    shell.MainMenu();
    machine.graph.CloseGraph();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  SettleRecovery(false);  // the window is gone
  recovery.LetGo();
  return code;
}

// Return restores, Esc discards; a question that cannot be asked, or a box
// closed unanswered, leaves the copy for the next start to ask again.
void Program::OfferRecovery() {
  const std::optional<RecoveryCopy> copy = recovery.Open();
  TellRecovery();
  if (!copy) return;
  const Confirmation question{"Edits not saved", RecoveryQuestion(*copy), "Restore", "Discard"};
  switch (host_.Confirm(question)) {
    case ConfirmAnswer::Yes: worldFiles.Restore(*copy); break;
    case ConfirmAnswer::No: recovery.Discard(); break;
    case ConfirmAnswer::NotAsked:
    case ConfirmAnswer::Closed: recovery.LetGo(); break;
  }
}

}  // namespace tharn
