#include "drawing/finding_marks.h"

#include <array>

namespace tharn {

namespace {

// A mark over the 7 x 7 pixels of a cell, row by row from the top: "#" in
// the mark's colour, "c" black, "." the map beneath. A problem fills the
// cell: a frame in its colour round a black square with its shape, which
// tells the kinds apart without their colours (a filled square, a cross, two
// bars); the object's note is a smaller square, a ring round a dot.
// A piece apart gets corners, a protected cell a frame, both on the cell's
// edge, drawn over a problem's frame.
struct MarkArt {
  const char* rows[7];
  std::uint8_t colour;
};

// clang-format off
constexpr MarkArt kMarks[kProblemMarks] = {
  {{"#######", "#ccccc#", "#c###c#", "#c###c#", "#c###c#", "#ccccc#", "#######"}, 12},  // no record        light red
  {{"#######", "#ccccc#", "#cc#cc#", "#c###c#", "#cc#cc#", "#ccccc#", "#######"}, 14},  // stray match      yellow
  {{"#######", "#ccccc#", "#c#c#c#", "#c#c#c#", "#c#c#c#", "#ccccc#", "#######"}, 13},  // named twice      light magenta
  {{"##...##", "#.....#", ".......", ".......", ".......", "#.....#", "##...##"}, 11},  // a piece apart    light cyan
  {{".......", ".#####.", ".#ccc#.", ".#c#c#.", ".#ccc#.", ".#####.", "......."}, 15},  // object no key    white
  {{"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"}, 10},  // protected cell   light green
};
// clang-format on

constexpr std::uint8_t kBlack = 0;

}  // namespace

void DrawProblemMark(std::span<std::uint8_t> layer, int width, int left, int top, ProblemMark mark, bool bare) {
  const MarkArt& art = kMarks[static_cast<int>(mark)];
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) {
      const char pixel = art.rows[r][c];
      const bool middle = r >= 2 && r <= 4 && c >= 2 && c <= 4;
      if (pixel == '.' || (bare && !middle)) continue;
      layer[static_cast<std::size_t>(top + r) * width + left + c] = pixel == '#' ? art.colour : kBlack;
    }
}

void DrawFindingMarks(const MapFacts& facts, MapLayer& layer, std::optional<std::pair<int, int>> bare) {
  const auto draw = [&](int x, int y, ProblemMark mark) {
    DrawProblemMark(layer, kMapPixelsWide, 7 * x - 7, 7 * y - 7, mark, bare == std::pair{x, y});
  };
  std::array<bool, kMapCells> shaped{};  // the cells whose middle holds a mark
  for (const Finding& f : facts.findings) {
    bool& shape = shaped[static_cast<std::size_t>(CellIndex(f.x, f.y) - 1)];
    if (f.kind == FindingKind::DomainInPieces || shape) continue;
    draw(f.x, f.y, MarkOf(f.kind));
    shape = true;
  }
  for (const ProtectedCellFacts& cell : facts.protectedCells) draw(cell.x, cell.y, ProblemMark::ProtectedCell);
  for (const Finding& f : facts.findings)
    if (f.kind == FindingKind::DomainInPieces)
      for (const int i : f.strayCells) draw(i % kMapColumns + 1, i / kMapColumns + 1, ProblemMark::DomainInPieces);
}

}  // namespace tharn
