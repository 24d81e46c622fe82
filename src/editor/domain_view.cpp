// The domain view ("a") and the move of a cell into the marked domain ("b").
#include "editor/editor.h"
#include "editor/editor_colours.h"

namespace tharn {

// The whole map is redrawn either way, which also wipes the cursor marks;
// turning the view on marks the cursor's area and outlines its cells.
void Editor::ToggleDomainView() {
  tiles_.DrawWholeMap();
  if (state_.DomainViewOn) {
    state_.DomainViewOn = false;
    return;
  }
  state_.DomainViewOn = true;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x)
      if (AreaIdOf(world_.AreaLayer[CellIndex(x, y)]) == state_.CursorArea) {
        machine_.graph.SetColor(kBlue);
        DrawCellOutline(x, y);
        machine_.graph.SetColor(kWhite);
      }
  state_.MarkedArea = state_.CursorArea;
}

// Any cell can be moved, protected cells and strongholds included; only
// the area bits change.
void Editor::AssignMarkedArea() {
  if (!state_.DomainViewOn) return;
  std::uint8_t& area = world_.AreaLayer[CellIndex(state_.CursorX, state_.CursorY)];
  area = static_cast<std::uint8_t>((area & kCarriedBits) | state_.MarkedArea);
  machine_.graph.SetColor(kBlue);
  DrawCellOutline(state_.CursorX, state_.CursorY);
  machine_.graph.SetColor(kWhite);
  DrawCursor();
}

}  // namespace tharn
