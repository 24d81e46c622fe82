// The question whether to load the world's file again, now that another
// program changed it on the disk. The program implements it; the main menu
// and the editor offer it at their reads of a command key, and the editor
// draws again what the answer changed.
#pragma once

#include <vector>

namespace tharn {

class WorldReload {
 public:
  // Asks, when a change waits to be asked about, and loads the file's new
  // world when the user says so. True when it asked, or drew: `changedCells`
  // then holds the indices of the cells whose bytes changed, each once (none
  // when the answer kept the world). `editorOpen`: the editor's screen is
  // open, in a pass; otherwise a map's cells are made on the editor's screen
  // opened for them, and the caller draws its own again after a true.
  virtual bool OfferReload(std::vector<int>& changedCells, bool editorOpen) = 0;

 protected:
  ~WorldReload() = default;
};

}  // namespace tharn
