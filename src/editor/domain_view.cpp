// The domain view ("a") and the move of a cell into the marked domain ("b").
#include "drawing/editor_colours.h"
#include "drawing/map_drawing.h"
#include "editor/editor.h"

namespace tharn {

// The whole map is redrawn either way, which also wipes the cursor marks;
// turning the view on marks the cursor's area and outlines its cells.
void Editor::ToggleDomainView() {
  state_.DomainViewOn = !state_.DomainViewOn;
  if (state_.DomainViewOn) state_.MarkedArea = state_.CursorArea;
  DrawMap(machine_.graph, tiles_, world_, state_.DomainViewOn ? std::optional(state_.CursorArea) : std::nullopt);
}

// Any cell can be moved, protected cells and strongholds included; only
// the area bits change.
void Editor::AssignMarkedArea() {
  if (!state_.DomainViewOn) return;
  std::uint8_t& area = world_.AreaLayer[CellIndex(state_.CursorX, state_.CursorY)];
  area = static_cast<std::uint8_t>((area & kCarriedBits) | state_.MarkedArea);
  machine_.graph.SetColor(kBlue);
  DrawCellOutline(machine_.graph, state_.CursorX, state_.CursorY);
  machine_.graph.SetColor(kWhite);
  DrawCursor();
}

}  // namespace tharn
