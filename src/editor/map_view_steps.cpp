// F2 and the layer of the map's views over the editor screen.
#include <algorithm>

#include "drawing/finding_marks.h"
#include "drawing/mark_outline.h"
#include "editor/editor.h"

namespace tharn {

void Editor::StepMapView() {
  switch (state_.View) {
    case MapView::Original: state_.View = MapView::ObjectMarks; break;
    case MapView::ObjectMarks: state_.View = MapView::DomainBorders; break;
    case MapView::DomainBorders: state_.View = MapView::Problems; break;
    case MapView::Problems: state_.View = MapView::Original; break;
  }
}

// Drawn afresh after every pass from the world as it stands; the device
// hands on only the pixels that changed. The cursor keeps its frames. A
// region mark lies over the view. The layer spans the screen, for the
// caption below the map. The passes a plan types inside a pass leave the
// layer to the end of that pass.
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
  if (state_.View == MapView::Problems) {
    facts_ = CheckMap(world_);
    DrawFindingMarks(facts_, viewLayer_, cursor);
  }
  if (state_.Mark) {
    const CellBlock block = BlockOf(*state_.Mark);
    DrawMarkOutline(viewLayer_, block.left, block.top, block.Right(), block.Bottom(), cursor);
  }
  screenLayer_.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, kClearPixel);
  for (int y = 0; y < kMapPixelsHigh; ++y)
    std::copy_n(viewLayer_.begin() + static_cast<std::ptrdiff_t>(y) * kMapPixelsWide, kMapPixelsWide,
                screenLayer_.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth);
  DrawViewCaption();
  graph.SetOverlay({0, 0, kScreenWidth, kScreenHeight}, screenLayer_);
}

}  // namespace tharn
