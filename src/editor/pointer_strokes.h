// The pointer in the editor, as the editor's own keys. A left click on a
// cell is the arrow keys that bring the cursor there the short way round; a
// drag is the arrow keys that follow the pointer from cell to cell. A paint
// stroke (the right button, or the left with Shift) brings the cursor onto
// the cell where it starts and onto each cell it enters, and on each it types
// the last terrain or object key the user typed in this editor run. A mark
// stroke (the left button with Ctrl, or the page's Mark) is F3 on the cell
// where it starts (a mark that stands is dropped first) and then a drag, so
// the mark spans the cells from there to where it ends. Each key is a pass
// of the loop under all its rules, so protected cells, strongholds, a carry
// and the domain view behave as with the keys. A stroke, from press to
// release, makes one undo step.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "editor/editor_state.h"
#include "machine/keys/pointer_meaning.h"
#include "session/world_history.h"

namespace tharn {

class PointerStrokes final : public PointerMeaning {
 public:
  PointerStrokes(const EditorState& state, WorldHistory& history) : state_(state), history_(history) {}

  // A new editor run: no stroke, nothing to paint with yet.
  void Reset();
  // A key a pass read: a terrain or object key becomes the key strokes paint with.
  void NoteKey(std::uint8_t rawKey);
  // The key strokes paint with, and F4 fills with: the last terrain or
  // object key of this editor run that the user typed or chose; none yet.
  std::optional<std::uint8_t> PaintKey() const { return paintKey_; }
  // From press to release; its passes are one undo step.
  bool StrokeOpen() const { return open_; }

  bool KeysFor(const HostEvent& pointer, std::vector<HostEvent>& keys) override;

 private:
  struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
  };
  // The map cell under screen pixel (x, y); none off the map.
  static std::optional<Cell> CellAtPixel(int x, int y);
  // What an event asks for, before any of its keys: the cells it visits.
  void Begin(const HostEvent& pointer);
  // The cells from the last one entered to `cell`, that one left out.
  void Enter(std::optional<Cell> cell);
  // The arrow keys from the cursor to `cell`, then the paint key in a paint
  // stroke, or F3 on the first cell of a mark stroke.
  void KeysForCell(const Cell& cell, std::vector<HostEvent>& keys);
  void Close();

  const EditorState& state_;
  WorldHistory& history_;
  std::optional<std::uint8_t> paintKey_;
  bool open_ = false;
  std::optional<WorldHistory::StepGroup> group_;  // held from press to release
  bool painting_ = false;
  bool marking_ = false;  // a mark stroke whose first cell is still to come
  PointerButton button_ = PointerButton::Left;
  std::optional<Cell> last_;  // the cell the pointer is on, none off the map
  // The event being worked through: the cells it still visits, and whether
  // it ends the stroke once they are done.
  bool working_ = false;
  std::deque<Cell> visits_;
  bool closing_ = false;
};

}  // namespace tharn
