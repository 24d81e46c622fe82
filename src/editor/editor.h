// The map editor: its screen, its loop and its edit commands, working on the
// world image and the editor state.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/map_views.h"
#include "drawing/screen_basics.h"
#include "drawing/tile_set.h"
#include "editor/editor_state.h"
#include "editor/play_key.h"
#include "editor/pointer_strokes.h"
#include "machine/machine.h"
#include "session/world_history.h"
#include "world/world_image.h"

namespace tharn {

class Editor {
 public:
  Editor(Machine& machine, ScreenBasics& screen, WorldImage& world, TileSet& tiles, EditorState& state,
         WorldHistory& history)
      : machine_(machine),
        screen_(screen),
        world_(world),
        tiles_(tiles),
        state_(state),
        history_(history),
        strokes_(state, history) {}

  // The E command: the editor screen and its passes until Esc, or the
  // no-data message when no world is loaded.
  void RunEditor();
  // Draws the map, the legend and the key panel and puts the cursor on the
  // start cell: what RunEditor does on a loaded world before its first pass.
  void OpenEditorScreen();
  // One key: read, acted on, the cursor moved and redrawn.
  void RunPass();
  void WrapCursor();

  // Where F5 goes; none: F5 does nothing, as any key without a command.
  PlayKey* playKey = nullptr;

  // The screen around the map and the marks on it.
  void DrawTerrainLegend();
  void DrawKeyPanel();
  void ShowCellStatus();
  void DrawCursor();
  void RestoreCell();

  // Terrain and object keys.
  bool IsProtectedCell() const;
  void EditCell();

  // Domains.
  void ToggleDomainView();
  void AssignMarkedArea();

  // Moving a keep or citadel within its domain.
  void PickUpStronghold();
  void DropStronghold();
  void PutBackStronghold();
  void ShowOutOfDomain();

  // Ctrl+Z and Ctrl+Y: the world of the step before, or after, with the
  // cells that changed drawn again and the cursor cell decoded anew.
  void UndoStep();
  void RedoStep();

  // F2: the next of the map's views. The views lie in a layer over the
  // screen, so the picture the editor draws stays as it always was.
  void StepMapView();
  // The layer of the current view, after the world and the cursor of the
  // pass; nothing in the original view.
  void ShowMapView();

  // The pointer's clicks and strokes, which the passes read as keys.
  PointerStrokes& strokes() { return strokes_; }

 private:
  // Each cell of `cells` drawn as the loop's redraw of the cursor cell does.
  void RedrawCells(const std::vector<int>& cells);
  // DecodeCell on cell (x, y): its terrain, object and area become the
  // values decoded last.
  void DecodeCellAt(int x, int y);
  // The carried cell byte put into (x, y) and blitted there; CurrentTerrain
  // becomes its terrain.
  void PlaceCarriedCell(int x, int y);
  std::uint8_t& CursorCell();

  Machine& machine_;
  ScreenBasics& screen_;
  WorldImage& world_;
  TileSet& tiles_;
  EditorState& state_;
  WorldHistory& history_;
  PointerStrokes strokes_;
  std::vector<int> changedCells_;
  MapLayer viewLayer_;
};

}  // namespace tharn
