// Tab in the problems view: from finding to finding in row order, by the
// arrow keys' own passes, run on the editor as a cell plan's walks are.
#include "editor/cursor_walk.h"
#include "editor/editor.h"

namespace tharn {

// After the finding shown, the next; with none shown, the first at the
// cursor's cell or after it. Past the last, the first again.
void Editor::GoToNextFinding() {
  const std::vector<Finding>& findings = facts_.findings;
  const std::optional<std::size_t> after = shown_.index;
  shown_ = {};
  if (findings.empty()) return;
  std::size_t next = 0;
  if (after) {
    next = (*after + 1) % findings.size();
  } else {
    const int cursor = CellIndex(state_.CursorX, state_.CursorY);
    while (next < findings.size() && CellIndex(findings[next].x, findings[next].y) < cursor) ++next;
    if (next == findings.size()) next = 0;
  }
  // The passes check the map again; copied first, the finding stays as found.
  const Finding target = findings[next];
  std::vector<HostEvent> moves;
  AppendWalk(state_.CursorX, state_.CursorY, target.x, target.y, moves);
  RunKeys(moves);
  shown_ = {next, target};
}

// A key the user typed takes the description away before it acts, so that
// a message of that pass (OUT OF DOMAIN) stands alone; only a Tab goes on
// from it to the next. The passes of a walk or a plan are no such key.
void Editor::NoteFindingKey(bool tab) {
  if (RunningKeys()) return;
  if (!tab) shown_.index.reset();
  if (!shown_.finding) return;
  shown_.finding.reset();
  ShowMapView();
}

}  // namespace tharn
