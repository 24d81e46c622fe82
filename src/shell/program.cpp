#include "shell/program.h"

#include "platform/program_exit.h"

namespace tharn {

Program::Program(Host& host, FileService& files, std::ostream& out, std::ostream& err,
                 std::size_t heapBytes)
    : platform(host, files, out, err, heapBytes),
      screenshots(platform.graph, files, out, err, kEditorName),
      tiles(platform, globals, world),
      history(world),
      editor(platform, globals, world, tiles, editorState, history),
      worldFiles(platform, globals, world),
      shell(platform, globals, world, tiles, editor, worldFiles) {
  platform.keyboard.screenshot = [this] { screenshots.Save(); };
  // The title follows the world's file and its edits; closing the window
  // asks first while there are edits to lose.
  platform.keyboard.beforeWait = [this, &host] { host.SetTitle(worldFiles.Title().Text()); };
  platform.keyboard.unsavedEdits = [this] { return worldFiles.Title().Unsaved(); };
  worldFiles.carriedStronghold = [this]() -> std::optional<HeldCell> {
    if (!editorState.Carrying) return std::nullopt;
    return HeldCell{CellIndex(editorState.OriginX, editorState.OriginY), editorState.CarriedCell};
  };
  worldFiles.endCarry = [this] { editorState.Carrying = false; };
  // A world loaded is a new start: its edits are undone by loading it again.
  worldFiles.worldLoaded = [this] { history.Clear(); };
}

void Program::StartUp() {
  GraphDevice& graph = platform.graph;
  graph.InitGraph(0, 0, "");  // the outcome shows at the first drawing operation
  globals.MaxY = graph.GetMaxY();
  globals.MaxX = graph.GetMaxX();
  globals.FieldEraser = platform.runTime.GetMem(graph.ImageSize(0, 0, 36, 8));
  graph.GetImage(0, 0, 36, 8, globals.FieldEraser);
  globals.TileEraser = platform.runTime.GetMem(graph.ImageSize(0, 0, 7, 7));
  graph.GetImage(0, 0, 7, 7, globals.TileEraser);
  world.InitWorldImage();
  graph.SetUserCharSize(1, 1, 1, 1);
  graph.SetTextStyle(0, 0, 0);
  world.DataLoaded = false;
  tiles.RenderTileImages();
}

int Program::Run() {
  try {
    StartUp();
    if (startKind != nullptr) worldFiles.LoadAtStart(*startKind, startFile);
    shell.MainMenu();
    platform.graph.CloseGraph();
    return 0;
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace tharn
