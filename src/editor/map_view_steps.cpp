// F2 and the layer of the map's views over the editor screen.
#include "drawing/mark_outline.h"
#include "editor/editor.h"

namespace tharn {

void Editor::StepMapView() {
  switch (state_.View) {
    case MapView::Original: state_.View = MapView::ObjectMarks; break;
    case MapView::ObjectMarks: state_.View = MapView::DomainBorders; break;
    case MapView::DomainBorders: state_.View = MapView::Original; break;
  }
}

// Drawn afresh after every pass from the world as it stands; the device
// hands on only the pixels that changed. The cursor keeps its frames. A
// region mark lies over the view. The passes a plan types inside a pass
// leave the layer to the end of that pass.
void Editor::ShowMapView() {
  if (RunningKeys()) return;
  GraphDevice& graph = machine_.graph;
  if (state_.View == MapView::Original && !state_.Mark) {
    graph.ClearOverlay();
    return;
  }
  ClearMapLayer(viewLayer_);
  const std::pair<int, int> cursor{state_.CursorX, state_.CursorY};
  if (state_.View == MapView::ObjectMarks) DrawObjectMarks(world_, viewLayer_, cursor);
  if (state_.View == MapView::DomainBorders) DrawDomainBorders(world_, viewLayer_, cursor);
  if (state_.Mark) {
    const CellBlock block = BlockOf(*state_.Mark);
    DrawMarkOutline(viewLayer_, block.left, block.top, block.Right(), block.Bottom(), cursor);
  }
  graph.SetOverlay({0, 0, kMapPixelsWide, kMapPixelsHigh}, viewLayer_);
}

}  // namespace tharn
