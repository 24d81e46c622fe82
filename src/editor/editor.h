// The map editor: its screen, its loop and its edit commands, working on the
// world image and the editor state.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "drawing/map_views.h"
#include "drawing/screen_basics.h"
#include "drawing/tile_set.h"
#include "editor/cell_plan.h"
#include "editor/editor_state.h"
#include "editor/play_key.h"
#include "editor/pointer_strokes.h"
#include "editor/world_reload.h"
#include "machine/keys/command_wait.h"
#include "machine/machine.h"
#include "session/world_history.h"
#include "world/map_facts.h"
#include "world/world_image.h"

namespace tharn {

class Editor final : private CommandWait {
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

  // A pass for each of `keys` (Char and Scan events, as the keyboard gives
  // them: a Scan is a 0 and its code, two passes), now, read ahead of the
  // keyboard: the keys a cell plan types (cell_plan.h). Every rule of the
  // loop holds for them; they leave the pointer's paint key as the user's own
  // keys left it, a read past them gets a key that does nothing rather than
  // one of the user's, and a message that waits for a key waits for none.
  // Called inside a pass, the passes run within it, and the pass goes on
  // with its own key afterwards.
  void RunKeys(const std::vector<HostEvent>& keys);
  // Whether passes of RunKeys are running.
  bool RunningKeys() const { return keysRunning_ > 0; }

  // Where F5 goes; none: F5 does nothing, as any key without a command.
  PlayKey* playKey = nullptr;
  // Offered at the start of each pass; none: the passes never ask.
  WorldReload* reload = nullptr;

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
  // pass: its marks on the map, and below the map its name and what its
  // marks mean; nothing in the original view.
  void ShowMapView();

  // What the last region key did, for the window's title ("12 cells kept:
  // 10 protected, 2 Citadels"), until the next key; empty otherwise.
  const std::string& RegionNote() const { return regionNote_; }

  // Tab in the problems view: the cursor goes to the next finding in row
  // order, by the arrow keys' own passes, where the finding's description
  // then stands until the next key.
  void GoToNextFinding();
  // The finding whose description stands on the screen; none.
  const Finding* ShownFinding() const { return shown_.finding ? &*shown_.finding : nullptr; }

  // The pointer's clicks and strokes, which the passes read as keys.
  PointerStrokes& strokes() { return strokes_; }

  // Each cell of `cells` (cell indices) drawn as the loop's redraw of the
  // cursor cell does; then the cursor cell is decoded anew.
  void RedrawCells(const std::vector<int>& cells);

  // What the editor works on, for the cell plans that drive it.
  const WorldImage& world() const { return world_; }
  const EditorState& state() const { return state_; }
  WorldHistory& history() { return history_; }

 private:
  // At the read that starts a pass: a reload of the world's file, and then
  // the cells it changed drawn again and the cursor cell decoded and drawn
  // anew, as at the editor's start, so that the pass's key acts on the cell
  // as the file has it.
  bool WhileWaiting() override;
  struct ReadCharacter {
    std::uint8_t code = 0;
    bool scanCode = false;  // the scan code of a key without a character
  };
  // The next character of the pass: RunKeys's first, else the keyboard's,
  // whose wait `wait` is told of (the read that starts a pass).
  ReadCharacter ReadEditorKey(CommandWait* wait = nullptr);
  // Whether a key waits to be read, as the keyboard's KeyPressed.
  bool EditorKeyWaiting();
  // DecodeCell on cell (x, y): its terrain, object and area become the
  // values decoded last.
  void DecodeCellAt(int x, int y);
  // The carried cell byte put into (x, y) and blitted there; CurrentTerrain
  // becomes its terrain.
  void PlaceCarriedCell(int x, int y);
  std::uint8_t& CursorCell();
  // The name of the view and what its marks mean, and the finding's short
  // description, below the map in the screen's layer.
  void DrawViewCaption();
  // A key read: the next key takes the finding's description away before it
  // acts; `tab`: the key is a Tab of the problems view.
  void NoteFindingKey(bool tab);

  // The region keys (region_keys.cpp): the key of the pass, by its code and
  // whether it came as a scan code.
  void RunRegionKey(std::uint8_t code, bool scanCode);
  void ToggleMark();      // F3
  void CopyMark();        // Ctrl+C
  void CutMark();         // Ctrl+X
  void PasteClipboard();  // Ctrl+V
  void FillRegion();      // F4
  void TurnClipboard();   // F6
  // The plan typed within this pass, then what it kept told.
  void RunRegionPlan(const CellPlan& plan);
  // `message` where "OUT OF DOMAIN !!" stands, and `note` for the title,
  // until the next key.
  void ShowRegionMessage(const std::string& message, const std::string& note);
  void EraseRegionMessage();
  // The mark's corner to the cursor, at the end of a pass of the user's.
  void FollowWithMark();

  Machine& machine_;
  ScreenBasics& screen_;
  WorldImage& world_;
  TileSet& tiles_;
  EditorState& state_;
  WorldHistory& history_;
  PointerStrokes strokes_;
  // A stronghold in hand and all the passes until its drop are one step.
  std::optional<WorldHistory::StepGroup> carry_;
  std::deque<ReadCharacter> keysAhead_;  // what RunKeys still types
  int keysRunning_ = 0;
  std::vector<int> changedCells_;
  MapLayer viewLayer_;
  bool messageShown_ = false;  // a region key's message stands
  std::string regionNote_;
  std::vector<std::uint8_t> screenLayer_;  // the whole screen's: the map's layer and the caption
  MapFacts facts_;  // the problems view's, as the world stood at the end of the last pass
  // The finding Tab went to last (an index into facts_.findings), which the
  // next Tab goes on from, and the finding while its description stands.
  struct ShownFinding {
    std::optional<std::size_t> index;
    std::optional<Finding> finding;
  } shown_;
};

}  // namespace tharn
