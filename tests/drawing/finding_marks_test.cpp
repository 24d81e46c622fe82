// The problems view's marks, as the editor shows them over the map: every
// cell against the findings of the map's check, cell for cell.
#include "drawing/finding_marks.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "support/editor_session.h"
#include "world/edit_keys.h"

namespace tharn {
namespace {

using testing::EditorSession;

constexpr std::uint8_t kF2 = 60;

// A mark drawn alone over `base`, the 7 x 7 pixels of a cell.
using CellPixels = std::array<std::uint8_t, 49>;
CellPixels WithMark(CellPixels pixels, ProblemMark mark) {
  std::vector<std::uint8_t> layer(49, kClearPixel);
  DrawProblemMark(layer, 7, 0, 0, mark);
  for (std::size_t i = 0; i < 49; ++i)
    if (layer[i] != kClearPixel) pixels[i] = layer[i];
  return pixels;
}
CellPixels CellOf(const Page& page, int x, int y) {
  CellPixels pixels;
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) pixels[static_cast<std::size_t>(r * 7 + c)] = page[(7 * y - 7 + r) * kScreenWidth + 7 * x - 7 + c];
  return pixels;
}

// The six marks differ, their shapes too: each kind is told apart without
// its colour.
TEST(FindingMarks, EachKindAndTheProtectedCellsHaveAMarkOfTheirOwn) {
  std::set<std::vector<bool>> shapes;
  for (int m = 0; m < kProblemMarks; ++m) {
    std::vector<std::uint8_t> layer(49, kClearPixel);
    DrawProblemMark(layer, 7, 0, 0, static_cast<ProblemMark>(m));
    std::vector<bool> shape;
    for (const std::uint8_t pixel : layer) shape.push_back(pixel != kClearPixel && pixel != 0);
    shapes.insert(shape);
  }
  EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kProblemMarks));
}

// The findings world with the cursor moved off every finding: each cell
// shows the marks its findings give it, in their order (a record's badge,
// then a protected cell's frame, then a piece's corners), and every other
// cell exactly its tile.
TEST(FindingMarks, TheProblemsViewMarksEachFindingsCellAndNoOther) {
  EditorSession session(testing::BuildFindingsWorld);
  session.Type(testing::MovesFromStart(30, 50));
  session.Press(kF2).Press(kF2).Press(kF2);
  session.Run();
  Page seen;
  session.run.program->machine().graph.SeenPixels(seen);
  const Page& page0 = session.Screen();

  std::map<std::pair<int, int>, std::vector<ProblemMark>> marks = {
      {{3, 4}, {ProblemMark::NamedTwice}},
      {{5, 5}, {ProblemMark::DomainInPieces}},
      {{48, 19}, {ProblemMark::ObjectNoKey}},
      {{40, 20}, {ProblemMark::NoRecord}},
      {{10, 30}, {ProblemMark::StrayMatch}},
      {{22, 37}, {ProblemMark::NoRecord, ProblemMark::ProtectedCell}},
  };
  for (const CellPosition& cell : ProtectedCells)
    if (std::vector<ProblemMark>& list = marks[{cell.x, cell.y}]; list.empty()) list = {ProblemMark::ProtectedCell};
  int marked = 0;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      if (x == 30 && y == 50) continue;  // the cursor
      CellPixels expected = CellOf(page0, x, y);
      const auto found = marks.find({x, y});
      if (found != marks.end())
        for (const ProblemMark mark : found->second) expected = WithMark(expected, mark);
      marked += found != marks.end();
      ASSERT_EQ(CellOf(seen, x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(marked, 15);  // five findings' cells and the ten protected cells
}

// Under the cursor a mark keeps to the middle, inside the cursor's frames.
TEST(FindingMarks, UnderTheCursorOnlyTheMiddleOfTheMarkShows) {
  EditorSession session(testing::BuildFindingsWorld);
  session.Type(testing::MovesFromStart(40, 20));
  session.Press(kF2).Press(kF2).Press(kF2);
  session.Run();
  Page seen;
  session.run.program->machine().graph.SeenPixels(seen);
  const CellPixels page0 = CellOf(session.Screen(), 40, 20), shown = CellOf(seen, 40, 20);
  const CellPixels badge = WithMark(page0, ProblemMark::NoRecord);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) {
      const std::size_t i = static_cast<std::size_t>(r * 7 + c);
      const bool middle = r >= 2 && r <= 4 && c >= 2 && c <= 4;
      EXPECT_EQ(shown[i], middle ? badge[i] : page0[i]) << r << "," << c;
    }
}

}  // namespace
}  // namespace tharn
