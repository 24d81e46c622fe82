// The editor's state. It lives as long as the program: the domain view, an
// open stronghold carry and the clipboard outlast an editor run.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/region_cells.h"

namespace tharn {

// What the map shows over its tiles (F2 steps through them).
enum class MapView : std::uint8_t {
  Original,       // the tiles alone, as the editor has always drawn them
  ObjectMarks,    // a mark on each cell that holds an object
  DomainBorders,  // the lines between domains
  Problems,       // a mark on each cell with a finding of the map's check, and on the protected cells
};

struct EditorState {
  std::int16_t CursorX = 0;
  std::int16_t CursorY = 0;
  std::int16_t PrevCursorX = 0;
  std::int16_t PrevCursorY = 0;
  std::uint8_t Key = 0;     // the key character of the pass, upper-cased
  std::uint8_t RawKey = 0;  // the key character of the pass as read
  std::uint8_t CurrentTerrain = 1;  // terrain index of the cell decoded last
  std::uint8_t CurrentObject = 1;   // object index of the cell decoded last
  std::uint8_t CurrentArea = 0;     // AreaId of the cell decoded last
  std::uint8_t CursorArea = 0;      // AreaId of the cursor cell
  bool DomainViewOn = false;
  std::uint8_t MarkedArea = 0;
  MapView View = MapView::Original;  // each editor run starts with the original

  // The stronghold carry.
  bool Carrying = false;
  std::int16_t OriginX = 0;
  std::int16_t OriginY = 0;
  std::uint8_t OriginArea = 0;
  std::uint8_t CarriedCell = 0;
  std::optional<int> StrongholdEntry;  // block-1 offset of the record found at the pick-up
  std::optional<int> OccupantEntry;

  // F3's mark, while one stands: leaving the editor and loading a world drop it.
  std::optional<RegionMark> Mark;
  // What Ctrl+C and Ctrl+X copied last: it outlasts the editor run and a
  // load, so a block copied from one world can be pasted into another.
  RegionClipboard Clipboard;
};

}  // namespace tharn
