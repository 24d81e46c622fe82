/*
 * Brings the headless editor up in a fixed order: the screen's start-up, an emptied undo history,
 * then the opened editor screen.
 */
#include "cli/standalone_editor.h"

#include "editor/screen_start_up.h"

namespace tharn {

StandaloneEditor::StandaloneEditor(FileService& files, const WorldImage& start)
    : machine(host, files, unused, unused, user),
      world(start),
      tiles(machine, screen),
      history(world),
      editor(machine, screen, world, tiles, state, history) {
  StartUpScreen(machine, screen, tiles);
  history.Clear();
  editor.OpenEditorScreen();
}

}  // namespace tharn
