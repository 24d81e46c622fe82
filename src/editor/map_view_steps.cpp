// F2 and the layer of the map's views over the editor screen.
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
// hands on only the pixels that changed. The cursor keeps its frames.
void Editor::ShowMapView() {
  GraphDevice& graph = machine_.graph;
  if (state_.View == MapView::Original) {
    graph.ClearOverlay();
    return;
  }
  ClearMapLayer(viewLayer_);
  const std::pair<int, int> cursor{state_.CursorX, state_.CursorY};
  if (state_.View == MapView::ObjectMarks) DrawObjectMarks(world_, viewLayer_, cursor);
  if (state_.View == MapView::DomainBorders) DrawDomainBorders(world_, viewLayer_, cursor);
  graph.SetOverlay({0, 0, kMapPixelsWide, kMapPixelsHigh}, viewLayer_);
}

}  // namespace tharn
