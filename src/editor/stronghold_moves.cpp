// Moving a keep or citadel to another cell of its domain, together with the
// position records that name it.
#include "drawing/editor_colours.h"
#include "editor/editor.h"
#include "editor/message_line.h"
#include "machine/run_time.h"
#include "text/upper_case.h"
#include "world/position_records.h"

namespace tharn {

namespace {

constexpr std::uint8_t kPlainsNoObject = 15;

}  // namespace

// The origin becomes Plains while the stronghold is in hand. The key read
// here stands in for the "G" for the rest of the pass: a second "G" drops
// the stronghold back on its origin, a move carries it off, Esc leaves the
// editor with it still in hand.
void Editor::PickUpStronghold() {
  if (IsProtectedCell()) return;
  if (!IsStronghold(state_.CurrentTerrain)) return;
  const int x = state_.CursorX, y = state_.CursorY;
  std::uint8_t& origin = world_.MapGrid[CellIndex(x, y)];
  state_.OriginX = state_.CursorX;
  state_.OriginY = state_.CursorY;
  state_.OriginArea = DecodeCell(origin, world_.AreaLayer[CellIndex(x, y)]).areaId;
  state_.StrongholdEntry = FindPositionEntry(world_, kStrongholdRecords, x, y);
  state_.OccupantEntry = FindPositionEntry(world_, kOccupantRecords, x, y);
  state_.Key = UpCase(ReadEditorKey().code);
  carry_.emplace(history_);
  state_.CarriedCell = origin;
  origin = kPlainsNoObject;
  state_.Carrying = true;
}

// The target takes the whole carried byte, object included, and the records
// found at the pick-up are pointed at it. The drop may land on a protected
// cell; only another stronghold refuses it, silently.
void Editor::DropStronghold() {
  const int x = state_.CursorX, y = state_.CursorY;
  DecodeCellAt(x, y);
  if (IsStronghold(state_.CurrentTerrain)) return;
  if (state_.CurrentArea != state_.OriginArea) {
    ShowOutOfDomain();
    PutBackStronghold();
    return;
  }
  for (const std::optional<int>& entry : {state_.OccupantEntry, state_.StrongholdEntry})
    if (entry) PointPositionAt(world_, *entry, x, y);
  PlaceCarriedCell(x, y);
  // An edit of the origin during the carry is undone.
  if (x != state_.OriginX || y != state_.OriginY)
    world_.MapGrid[CellIndex(state_.OriginX, state_.OriginY)] = kPlainsNoObject;
  state_.Carrying = false;
  state_.StrongholdEntry = std::nullopt;
}

// The records were never changed, so they name the origin again.
void Editor::PutBackStronghold() {
  PlaceCarriedCell(state_.OriginX, state_.OriginY);
  state_.Carrying = false;
}

void Editor::PlaceCarriedCell(int x, int y) {
  state_.CurrentTerrain = TerrainIndexOf(state_.CarriedCell);
  world_.MapGrid[CellIndex(x, y)] = state_.CarriedCell;
  tiles_.PutTile(x, y, state_.CurrentTerrain);
}

// The key that ends the message is left waiting: it is the next command.
// KeyPressed lets the host wait a little each time, so the loop idles.
void Editor::ShowOutOfDomain() {
  GraphDevice& graph = machine_.graph;
  Keyboard& keyboard = machine_.keyboard;
  const int row = screen_.MaxY - 20;
  graph.SetColor(kLightMagenta);
  graph.OutTextXY(kMessageX, row, "OUT OF DOMAIN !!");
  keyboard.Delay(500);
  while (!EditorKeyWaiting()) {
  }
  for (int x : kMessageClears) graph.PutImage(x, row, screen_.FieldEraser, 0);
  graph.SetColor(kWhite);
}

}  // namespace tharn
