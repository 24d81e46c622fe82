// The region keys: F3 marks a block of cells, Ctrl+C copies it, Ctrl+X cuts
// it, Ctrl+V pastes at the cursor, F4 fills the mark (or the cursor's
// stretch of one terrain) with the paint key, F6 turns the clipboard. The
// keys that change cells build a cell plan and run it as the editor's own
// key passes, inside the pass of the key, so every rule of the keys holds
// and the whole of it is one undo step.
#include "drawing/editor_colours.h"
#include "editor/editor.h"
#include "editor/kept_cells.h"
#include "editor/message_line.h"
#include "editor/region_key_codes.h"
#include "editor/region_plans.h"

namespace tharn {

namespace {

// Keys that did nothing in the editor before, each by its code together
// with whether it came as a scan code.
struct RegionKey {
  std::uint8_t code;
  bool scanCode;
  bool whileCarrying;  // the cell keys wait for the carry to end, as undo does
  void (Editor::*run)();
};

std::string SizeOf(const CellBlock& block) {
  return std::to_string(block.width) + " x " + std::to_string(block.height);
}

}  // namespace

void Editor::RunRegionKey(std::uint8_t code, bool scanCode) {
  static constexpr RegionKey kKeys[] = {
      {kMarkScanCode, true, true, &Editor::ToggleMark},
      {kFillScanCode, true, false, &Editor::FillRegion},
      {kTurnScanCode, true, true, &Editor::TurnClipboard},
      {kCopyCode, false, true, &Editor::CopyMark},
      {kCutCode, false, false, &Editor::CutMark},
      {kPasteCode, false, false, &Editor::PasteClipboard},
  };
  for (const RegionKey& key : kKeys)
    if (key.code == code && key.scanCode == scanCode && (key.whileCarrying || !state_.Carrying)) (this->*key.run)();
}

void Editor::ToggleMark() {
  const CellPosition cursor{state_.CursorX, state_.CursorY};
  if (state_.Mark) state_.Mark.reset();
  else state_.Mark = RegionMark{cursor, cursor};
}

// The mark goes with the copy: the next F3 starts a new one.
void Editor::CopyMark() {
  if (!state_.Mark) return;
  const CellBlock block = BlockOf(*state_.Mark);
  state_.Clipboard = CopyBlock(world_, block);
  state_.Mark.reset();
  ShowRegionMessage("COPIED " + SizeOf(block), SizeOf(block) + " cells copied");
}

void Editor::CutMark() {
  if (!state_.Mark) return;
  const CellBlock block = BlockOf(*state_.Mark);
  state_.Clipboard = CopyBlock(world_, block);
  state_.Mark.reset();
  RunRegionPlan(FillPlan(world_, CellsOf(block), 'u'));
}

void Editor::PasteClipboard() {
  if (state_.Clipboard.Empty()) return;
  RunRegionPlan(PastePlan(state_.Clipboard, state_.CursorX, state_.CursorY));
}

// The stretch is found before any key is typed, so the fill's own changes
// do not make it grow.
void Editor::FillRegion() {
  const std::optional<std::uint8_t> key = strokes_.PaintKey();
  if (!key) return;
  const std::vector<int> cells =
      state_.Mark ? CellsOf(BlockOf(*state_.Mark)) : StretchAt(world_, state_.CursorX, state_.CursorY);
  RunRegionPlan(FillPlan(world_, cells, static_cast<char>(*key)));
}

void Editor::TurnClipboard() {
  RegionClipboard& clipboard = state_.Clipboard;
  if (clipboard.Empty()) return;
  clipboard.turn = NextTurn(clipboard.turn);
  switch (clipboard.turn) {
    case ClipboardTurn::AsCopied: ShowRegionMessage("AS COPIED", "the clipboard as copied"); break;
    case ClipboardTurn::LeftRight: ShowRegionMessage("MIRRORED L-R", "the clipboard mirrored left to right"); break;
    case ClipboardTurn::TopBottom: ShowRegionMessage("MIRRORED T-B", "the clipboard mirrored top to bottom"); break;
    case ClipboardTurn::Both: ShowRegionMessage("MIRRORED BOTH", "the clipboard mirrored both ways"); break;
  }
}

// A plan that kept no cell says nothing: the map shows what it made.
void Editor::RunRegionPlan(const CellPlan& plan) {
  const PlanReport report = RunCellPlan(*this, plan);
  if (report.refused.empty()) return;
  ShowRegionMessage(KeptMessage(report), KeptReasons(report));
}

void Editor::ShowRegionMessage(const std::string& message, const std::string& note) {
  regionNote_ = note;
  GraphDevice& graph = machine_.graph;
  graph.SetColor(kLightMagenta);
  graph.OutTextXY(kMessageX, screen_.MaxY - 20, message.substr(0, kMessageColumns));
  graph.SetColor(kWhite);
  messageShown_ = true;
}

void Editor::EraseRegionMessage() {
  regionNote_.clear();
  if (!messageShown_) return;
  for (int x : kMessageClears) machine_.graph.PutImage(x, screen_.MaxY - 20, screen_.FieldEraser, 0);
  messageShown_ = false;
}

void Editor::FollowWithMark() {
  if (state_.Mark && !RunningKeys()) state_.Mark->corner = {state_.CursorX, state_.CursorY};
}

}  // namespace tharn
