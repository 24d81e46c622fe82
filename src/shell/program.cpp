#include "shell/program.h"

#include "machine/program_exit.h"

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
      player(world, worldFiles, err),
      host_(host) {
  machine.keyboard.screenshot = [this] { screenshots.Save(); };
  // The title follows the world's file and its edits, and so does the
  // recovery copy; closing the window asks first while there are edits to lose.
  // The title carries the line of an F5 that could not play, which takes no key.
  machine.keyboard.beforeWait = [this, &host] {
    player.AtWait();
    const std::string& notice = player.Notice();
    host.SetTitle(notice.empty() ? worldFiles.Title().Text() : worldFiles.Title().Text() + " - " + notice);
    recovery.Update(world, HeldStronghold(), worldFiles.Title().Unsaved(), worldFiles.SyncedPath());
  };
  machine.keyboard.unsavedEdits = [this] { return worldFiles.Title().Unsaved(); };
  worldFiles.carriedStronghold = [this] { return HeldStronghold(); };
  worldFiles.endCarry = [this] { editorState.Carrying = false; };
  // A world loaded is a new start: its edits are undone by loading it again.
  worldFiles.worldLoaded = [this] { history.Clear(); };
  editor.playKey = &player;
  shell.playKey = &player;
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

// However the run ends, the copy stays as the last wait left it, and the lock
// goes with the run, as it would with the process.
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
  recovery.LetGo();
  return code;
}

// Return restores, Esc discards; a question that cannot be asked leaves the
// copy for a start that can ask it.
void Program::OfferRecovery() {
  const std::optional<RecoveryCopy> copy = recovery.Open();
  if (!copy) return;
  const Confirmation question{"Edits not saved", RecoveryQuestion(*copy), "Restore", "Discard"};
  switch (host_.Confirm(question)) {
    case ConfirmAnswer::Yes: worldFiles.Restore(*copy); break;
    case ConfirmAnswer::No: recovery.Discard(); break;
    case ConfirmAnswer::NotAsked: recovery.LetGo(); break;
  }
}

}  // namespace tharn
