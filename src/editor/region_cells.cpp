/*
 * Works out which cells a mark, a copy, a paste or a fill covers, and only reads the world while
 * doing so. Map coordinates count from 1 and clipboard offsets from 0. Copied bytes stay in the
 * order they were read; a turn is only a setting that At applies on each read, so turning moves no
 * bytes.
 */
#include "editor/region_cells.h"

#include <algorithm>

#include "world/cell_bytes.h"

namespace tharn {

CellBlock BlockOf(const RegionMark& mark) {
  // The corner may lie on any side of the anchor, hence min and max. Anchor x 7 and corner x 3
  // give left 3 and width 5.
  const int left = std::min(mark.anchor.x, mark.corner.x), right = std::max(mark.anchor.x, mark.corner.x);
  const int top = std::min(mark.anchor.y, mark.corner.y), bottom = std::max(mark.anchor.y, mark.corner.y);
  return {left, top, right - left + 1, bottom - top + 1};
}

ClipboardTurn NextTurn(ClipboardTurn turn) {
  switch (turn) {
    case ClipboardTurn::AsCopied: return ClipboardTurn::LeftRight;
    case ClipboardTurn::LeftRight: return ClipboardTurn::TopBottom;
    case ClipboardTurn::TopBottom: return ClipboardTurn::Both;
    case ClipboardTurn::Both: break;
  }
  return ClipboardTurn::AsCopied;
}

std::uint8_t RegionClipboard::At(int column, int row) const {
  const bool leftRight = turn == ClipboardTurn::LeftRight || turn == ClipboardTurn::Both;
  const bool topBottom = turn == ClipboardTurn::TopBottom || turn == ClipboardTurn::Both;
  // With width 5 mirrored left to right, column 0 reads x 4. Nothing checks the range here:
  // callers keep column and row inside the clipboard's size.
  const int x = leftRight ? width - 1 - column : column;
  const int y = topBottom ? height - 1 - row : row;
  return cells[static_cast<std::size_t>(y * width + x)];
}

RegionClipboard CopyBlock(const WorldImage& world, const CellBlock& block) {
  RegionClipboard clipboard;
  clipboard.width = block.width;
  clipboard.height = block.height;
  clipboard.cells.reserve(static_cast<std::size_t>(block.width * block.height));
  for (int y = block.top; y <= block.Bottom(); ++y)
    for (int x = block.left; x <= block.Right(); ++x) clipboard.cells.push_back(world.MapGrid[CellIndex(x, y)]);
  return clipboard;
}

CellBlock PasteBlock(const RegionClipboard& clipboard, int x, int y) {
  // Expects (x, y) on the map: at x = kMapColumns one column is left, and further right the width
  // would be zero or less.
  return {x, y, std::min(clipboard.width, kMapColumns - x + 1), std::min(clipboard.height, kMapRows - y + 1)};
}

// A flood from the start cell; its cells are then put in row order, the
// order in which plans type them.
std::vector<int> StretchAt(const WorldImage& world, int x, int y) {
  const auto terrainAt = [&world](int cx, int cy) { return TerrainIndexOf(world.MapGrid[CellIndex(cx, cy)]); };
  const std::uint8_t terrain = terrainAt(x, y);
  std::vector<bool> joined(kMapCells + 1, false);
  std::vector<CellPosition> pending{{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}};
  joined[static_cast<std::size_t>(CellIndex(x, y))] = true;
  std::vector<int> cells;
  while (!pending.empty()) {
    const CellPosition cell = pending.back();
    pending.pop_back();
    cells.push_back(CellIndex(cell.x, cell.y));
    constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& side : kSides) {
      const int nx = cell.x + side[0], ny = cell.y + side[1];
      // Tested before CellIndex, since a column off the map has no index of its own.
      if (nx < 1 || nx > kMapColumns || ny < 1 || ny > kMapRows) continue;
      const auto at = static_cast<std::size_t>(CellIndex(nx, ny));
      if (joined[at] || terrainAt(nx, ny) != terrain) continue;
      // Marked when queued, not when taken, so a cell with several joined neighbours is listed
      // once.
      joined[at] = true;
      pending.push_back({static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny)});
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

}  // namespace tharn
