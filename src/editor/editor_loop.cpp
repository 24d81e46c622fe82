#include "editor/editor.h"

namespace tharn {

// Until the editor is built, E shows an empty screen and returns at the next key.
void Editor::RunEditor() {
  platform_.graph.ClearDevice();
  platform_.keyboard.ReadKey();
}

}  // namespace tharn
