#include "editor/pointer_strokes.h"

#include <algorithm>
#include <cstdlib>

#include "drawing/map_drawing.h"
#include "editor/cursor_walk.h"
#include "editor/panel_keys.h"
#include "editor/region_key_codes.h"
#include "world/edit_keys.h"
#include "world/world_image.h"

namespace tharn {

namespace {

bool IsPaintKey(std::uint8_t key) {
  return std::any_of(TerrainKeys.begin(), TerrainKeys.end(), [key](const TerrainKey& t) { return t.key == key; }) ||
         std::any_of(ObjectKeys.begin(), ObjectKeys.end(), [key](const ObjectKey& o) { return o.key == key; });
}

}  // namespace

void PointerStrokes::Reset() {
  paintKey_.reset();
  open_ = false;
  group_.reset();
  marking_ = false;
  working_ = false;
  visits_.clear();
  closing_ = false;
  last_.reset();
}

void PointerStrokes::NoteKey(std::uint8_t rawKey) {
  if (IsPaintKey(rawKey)) paintKey_ = rawKey;
}

bool PointerStrokes::KeysFor(const HostEvent& pointer, std::vector<HostEvent>& keys) {
  if (!working_) {
    Begin(pointer);
    working_ = true;
  }
  // One cell at a time: what the next needs depends on where the keys of
  // this one left the cursor ("k" paints a snow hall and moves left).
  while (keys.empty() && !visits_.empty()) {
    KeysForCell(visits_.front(), keys);
    visits_.pop_front();
  }
  if (!keys.empty() && (!visits_.empty() || closing_)) return false;
  if (closing_) Close();
  working_ = false;
  return true;
}

void PointerStrokes::Begin(const HostEvent& pointer) {
  visits_.clear();
  closing_ = false;
  const std::optional<Cell> cell = CellAtPixel(pointer.x, pointer.y);
  switch (pointer.action) {
    case PointerAction::Press: {
      if (open_) return;  // a second button while one is down
      open_ = true;
      group_.emplace(history_);
      button_ = pointer.button;
      painting_ = pointer.button == PointerButton::Right || pointer.shift;
      marking_ = !painting_ && pointer.ctrl;
      last_.reset();
      if (!cell) {
        // A line of the legend or of the key panel chooses its key.
        std::optional<std::uint8_t> chosen = TerrainLegendKeyAt(pointer.x, pointer.y);
        if (!chosen) chosen = KeyPanelKeyAt(pointer.x, pointer.y);
        if (chosen) paintKey_ = chosen;
      }
      Enter(cell);
      return;
    }
    case PointerAction::Move:
      if (open_) Enter(cell);
      return;
    case PointerAction::Release:
      if (!open_ || pointer.button != button_) return;
      Enter(cell);
      closing_ = true;
      return;
  }
}

std::optional<PointerStrokes::Cell> PointerStrokes::CellAtPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kMapPixelsWide || y >= kMapPixelsHigh) return std::nullopt;
  return Cell{x / 7 + 1, y / 7 + 1};
}

// A pointer that moved fast has skipped cells between two events: the cells
// on the line between them are visited too, so that a stroke has no gaps.
void PointerStrokes::Enter(std::optional<Cell> cell) {
  if (!cell) {
    last_.reset();
    return;
  }
  if (last_ == cell) return;
  if (!last_) {
    visits_.push_back(*cell);
  } else {
    const int dx = cell->x - last_->x, dy = cell->y - last_->y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int k = 1; k <= steps; ++k) {
      // Rounded to the nearest cell, halves away from the start.
      const int x = last_->x + (2 * k * dx + (dx < 0 ? -steps : steps)) / (2 * steps);
      const int y = last_->y + (2 * k * dy + (dy < 0 ? -steps : steps)) / (2 * steps);
      visits_.push_back({x, y});
    }
  }
  last_ = cell;
}

void PointerStrokes::KeysForCell(const Cell& cell, std::vector<HostEvent>& keys) {
  AppendWalk(state_.CursorX, state_.CursorY, cell.x, cell.y, keys);
  if (painting_ && paintKey_) keys.push_back({HostEvent::Kind::Char, *paintKey_});
  if (marking_) {
    if (state_.Mark) keys.push_back({HostEvent::Kind::Scan, kMarkScanCode});
    keys.push_back({HostEvent::Kind::Scan, kMarkScanCode});
    marking_ = false;
  }
}

// The stroke's passes become one step, unless a carry is open: the carry
// and all it took are one step with the drop.
void PointerStrokes::Close() {
  open_ = false;
  closing_ = false;
  last_.reset();
  group_.reset();
}

}  // namespace tharn
