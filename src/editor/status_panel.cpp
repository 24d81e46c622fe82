// The status panel under the map and the cursor marks on it.
#include <string>

#include "drawing/editor_colours.h"
#include "drawing/map_drawing.h"
#include "editor/editor.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// Where FieldEraser (37 x 9) is put to blank each field before its text is
// drawn; the blits of a field overlap so that its longest name fits inside.
constexpr int kTerrainClears[] = {5, 30, 65};        // row 1: x 5..101
constexpr int kAreaClears[] = {5, 35, 70, 95};       // row 2: x 5..131
constexpr int kObjectClears[] = {143, 170, 200, 235};  // row 2: x 143..271
constexpr int kXClear = 165, kXText = 170;
constexpr int kYClear = 238, kYText = 245;
constexpr int kNameX = 5, kObjectX = 143;

}  // namespace

void Editor::ShowCellStatus() {
  if (RunningKeys()) return;
  GraphDevice& graph = machine_.graph;
  const int row1 = screen_.MaxY - 40, row2 = screen_.MaxY - 20;
  for (int x : kTerrainClears) graph.PutImage(x, row1, screen_.FieldEraser, 0);
  for (int x : kAreaClears) graph.PutImage(x, row2, screen_.FieldEraser, 0);
  for (int x : kObjectClears) graph.PutImage(x, row2, screen_.FieldEraser, 0);
  graph.OutTextXY(kNameX, row1, TerrainNames[state_.CurrentTerrain - 1]);
  graph.OutTextXY(kObjectX, row2, ObjectNames[state_.CurrentObject - 1]);
  graph.OutTextXY(kNameX, row2, AreaNames[state_.CurrentArea]);
}

// The coordinates are shown counted from 0. The two outlines leave only the
// 3 x 3 centre of the tile in sight.
// The passes of a cell plan's keys are never seen, since nothing waits
// between them, and the status panel and cursor marks of each are drawn over
// by the next: they are drawn once, after the last, where the plan draws the
// cursor (cell_plan.h). The cells the passes redraw are drawn as ever.
void Editor::DrawCursor() {
  GraphDevice& graph = machine_.graph;
  const int x = state_.CursorX, y = state_.CursorY;
  const int row1 = screen_.MaxY - 40;
  DecodeCellAt(x, y);
  ShowCellStatus();
  state_.CursorArea = state_.CurrentArea;
  if (RunningKeys()) return;
  graph.PutImage(kXClear, row1, screen_.FieldEraser, 0);
  graph.OutTextXY(kXText, row1, std::to_string(x - 1));
  graph.PutImage(kYClear, row1, screen_.FieldEraser, 0);
  graph.OutTextXY(kYText, row1, std::to_string(y - 1));
  graph.SetColor(kLightMagenta);
  DrawCellOutline(machine_.graph, x, y);
  graph.SetFocus(CellBox(x, y));
  graph.SetColor(kWhite);
  graph.Rectangle(7 * x - 6, 7 * y - 6, 7 * x - 2, 7 * y - 2);
}

// Draws with the terrain and area decoded last instead of decoding the cell
// again, so a cell given a new terrain in this pass keeps its former tile
// until it is next redrawn.
void Editor::RestoreCell() {
  GraphDevice& graph = machine_.graph;
  state_.CursorX = state_.PrevCursorX;
  state_.CursorY = state_.PrevCursorY;
  const int x = state_.CursorX, y = state_.CursorY;
  tiles_.PutTile(x, y, state_.CurrentTerrain);
  graph.SetColor(kBlue);
  if (state_.DomainViewOn && state_.MarkedArea == state_.CurrentArea) DrawCellOutline(machine_.graph, x, y);
  graph.SetColor(kWhite);
}

}  // namespace tharn
