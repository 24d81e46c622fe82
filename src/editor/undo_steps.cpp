// Undo and redo, and a reload of the world's file: the world image of the
// step before or after, or of the file, and the cells it changed drawn
// again. The cursor, the domain view and the marked area stay as they are.
#include "drawing/editor_colours.h"
#include "drawing/map_drawing.h"
#include "editor/editor.h"

namespace tharn {

void Editor::UndoStep() {
  if (!history_.Undo(changedCells_)) return;
  RedrawCells(changedCells_);
}

void Editor::RedoStep() {
  if (!history_.Redo(changedCells_)) return;
  RedrawCells(changedCells_);
}

bool Editor::WhileWaiting() {
  if (reload == nullptr || !reload->OfferReload(changedCells_, true)) return false;
  RedrawCells(changedCells_);
  DrawCursor();
  ShowMapView();
  return true;
}

// As the loop's own redraw of a cell: its tile, outlined in blue while the
// view is on and the cell lies in the marked area. The cursor cell is decoded
// last, so the loop's redraw and the status panel show it as it is now.
void Editor::RedrawCells(const std::vector<int>& cells) {
  GraphDevice& graph = machine_.graph;
  for (int index : cells) {
    const int x = (index - 1) % kMapColumns + 1, y = (index - 1) / kMapColumns + 1;
    DecodeCellAt(x, y);
    tiles_.PutTile(x, y, state_.CurrentTerrain);
    graph.SetColor(kBlue);
    if (state_.DomainViewOn && state_.MarkedArea == state_.CurrentArea) DrawCellOutline(machine_.graph, x, y);
    graph.SetColor(kWhite);
  }
  DecodeCellAt(state_.CursorX, state_.CursorY);
  state_.CursorArea = state_.CurrentArea;
}

}  // namespace tharn
