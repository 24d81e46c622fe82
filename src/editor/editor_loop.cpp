// The editor command: its entry and the pass that handles one key.
#include "editor/editor.h"

#include "drawing/map_drawing.h"
#include "machine/run_time.h"
#include "text/upper_case.h"

namespace tharn {

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr std::int16_t kStartX = 22;
constexpr std::int16_t kStartY = 37;

constexpr std::uint8_t kGet = 'G';
constexpr std::uint8_t kUndo = 26;  // Ctrl+Z
constexpr std::uint8_t kRedo = 25;  // Ctrl+Y
constexpr std::uint8_t kF2 = 60;    // a scan code: "<" typed is no F2
constexpr std::uint8_t kTab = 9;    // a character: Ctrl+I gives it too

// Moves are tested on the upper-cased key, so "h" and the Up arrow's scan
// code 72 ("H") move alike.
struct CursorMove {
  std::uint8_t key;
  std::int16_t dx, dy;
};
constexpr CursorMove kMoves[] = {
    {'H', 0, -1},  // up
    {'P', 0, 1},   // down
    {'K', -1, 0},  // left
    {'M', 1, 0},   // right
};

}  // namespace

void Editor::RunEditor() {
  GraphDevice& graph = machine_.graph;
  graph.ClearDevice();
  if (!world_.DataLoaded) {
    graph.OutTextXY(100, 150, " NO DATA !");
    machine_.keyboard.ReadKey();
    return;
  }
  OpenEditorScreen();
  do {
    RunPass();
  } while (state_.Key != kEsc);
  // A stroke still open (Esc typed with a button down) ends with the run; a
  // carry goes on into the next.
  strokes_.Reset();
  history_.Record();
  state_.Mark.reset();
  EraseRegionMessage();
  machine_.graph.ClearOverlay();
  machine_.graph.SetFocus({});
}

// Each run starts afresh on the start cell; the domain view and a carry are
// left as the last run left them, and the map is drawn without outlines.
void Editor::OpenEditorScreen() {
  machine_.graph.SetBkColor(0);
  DrawMap(machine_.graph, tiles_, world_, std::nullopt);
  DrawTerrainLegend();
  DrawKeyPanel();
  state_.PrevCursorY = kStartY;
  state_.PrevCursorX = kStartX;
  state_.CursorY = kStartY;
  state_.CursorX = kStartX;
  state_.View = MapView::Original;
  state_.Mark.reset();
  shown_ = {};
  strokes_.Reset();
  // A load since the last run ended any carry.
  if (!state_.Carrying) carry_.reset();
}

// The steps run in a fixed order on every key. A pick-up reads the key that
// stands for its pass in place of the "G", so the drop test after it sees
// that key; the edit and domain keys go by the key as typed, the moves and
// "G" by its upper case, so "k" sets SnowHall and moves left in one pass.
// Undo and redo come right after the read, so that the rest of the pass draws
// the cursor cell as it is now; they match no other step. A pass that ends
// with no step group open is a step of its own (world_history.h): a carry,
// a stroke and a cell plan each hold one until they end, and a carry ends
// with the pass that drops or puts back its stronghold.
// The pointer's clicks and strokes come as keys of their own passes, and so
// do the moves of Tab in the problems view. F2 changes the layer over the
// map alone, which the end of the pass shows, and so does a region mark,
// whose corner follows the cursor's moves. The region keys that change cells
// run their plans' passes within their own (region_keys.cpp), whose key then
// matches no other step.
void Editor::RunPass() {
  DrawCursor();
  const ReadCharacter read = ReadEditorKey(this);
  const std::uint8_t key = read.code;
  state_.RawKey = key;
  state_.Key = UpCase(key);
  // F5: the pass goes on as for any key without a command.
  if (playKey != nullptr && read.scanCode && key == kPlayScanCode) playKey->Play();
  if (keysRunning_ == 0) strokes_.NoteKey(key);
  // Alt+P gives 0 then 25: the scan code is no Ctrl+Y.
  if (!state_.Carrying && !read.scanCode) {
    if (key == kUndo) UndoStep();
    if (key == kRedo) RedoStep();
  }
  if (!RunningKeys()) EraseRegionMessage();
  const bool tab = !read.scanCode && key == kTab && state_.View == MapView::Problems;
  NoteFindingKey(tab);
  if (read.scanCode && key == kF2) StepMapView();
  RunRegionKey(key, read.scanCode);
  if (tab && !RunningKeys()) GoToNextFinding();
  if (state_.Key == kGet && !state_.Carrying) PickUpStronghold();
  if (state_.Key == kGet && state_.Carrying) DropStronghold();
  EditCell();
  if (state_.RawKey == 'a') ToggleDomainView();
  if (state_.RawKey == 'b') AssignMarkedArea();
  RestoreCell();
  for (const CursorMove& move : kMoves)
    if (state_.Key == move.key) {
      state_.CursorX = static_cast<std::int16_t>(state_.CursorX + move.dx);
      state_.CursorY = static_cast<std::int16_t>(state_.CursorY + move.dy);
      WrapCursor();
    }
  state_.PrevCursorX = state_.CursorX;
  state_.PrevCursorY = state_.CursorY;
  DrawCursor();
  DecodeCellAt(state_.CursorX, state_.CursorY);
  ShowCellStatus();
  FollowWithMark();
  ShowMapView();
  if (!state_.Carrying) carry_.reset();
  history_.Record();
}

void Editor::WrapCursor() {
  if (state_.CursorY < 1) state_.CursorY = kMapRows;
  if (state_.CursorY > kMapRows) state_.CursorY = 1;
  if (state_.CursorX < 1) state_.CursorX = kMapColumns;
  if (state_.CursorX > kMapColumns) state_.CursorX = 1;
}

}  // namespace tharn
