// The program object: it owns every piece of the program's state, so a test
// can make a fresh program, run it on a key script and read its exit code.
#pragma once

#include <iosfwd>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/tile_set.h"
#include "platform/platform.h"
#include "shell/main_menu.h"
#include "shell/shared_globals.h"
#include "world/world_files.h"
#include "world/world_image.h"

namespace tharn {

class Program {
 public:
  Program(Host& host, FileService& files, std::ostream& out, std::ostream& err);

  // Start-up, the main menu, shutdown. Returns the exit code.
  int Run();

  Platform platform;
  SharedGlobals globals;
  WorldImage world;
  EditorState editorState;
  TileSet tiles;
  Editor editor;
  WorldFiles worldFiles;
  Shell shell;

 private:
  void StartUp();
};

}  // namespace tharn
