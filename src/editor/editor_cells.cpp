// The small cell operations the editor's commands share.
#include "editor/editor.h"

namespace tharn {

void Editor::DecodeCellAt(int x, int y) {
  const int index = CellIndex(x, y);
  const DecodedCell cell = DecodeCell(world_.MapGrid[index], world_.AreaLayer[index]);
  state_.CurrentTerrain = cell.terrainIndex;
  state_.CurrentObject = cell.objectIndex;
  state_.CurrentArea = cell.areaId;
}

std::uint8_t& Editor::CursorCell() { return world_.MapGrid[CellIndex(state_.CursorX, state_.CursorY)]; }

}  // namespace tharn
