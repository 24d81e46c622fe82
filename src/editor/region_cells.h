// The cells the region keys work on: the block a mark spans, the cells the
// clipboard holds and how F6 has turned them, and the stretch of one terrain
// that F4 fills where no mark stands. What the keys then make of them is a
// cell plan (region_plans.h); nothing here changes the world.
#pragma once

#include <cstdint>
#include <vector>

#include "world/edit_keys.h"
#include "world/world_image.h"

namespace tharn {

// A block of whole cells: its top-left cell and its size, inside the map.
struct CellBlock {
  int left = 1, top = 1;
  int width = 0, height = 0;

  int Right() const { return left + width - 1; }
  int Bottom() const { return top + height - 1; }
};

// F3's mark: the cell it was set on and the corner that follows the cursor.
// It spans the block between the two, both included.
struct RegionMark {
  CellPosition anchor;
  CellPosition corner;
};
CellBlock BlockOf(const RegionMark& mark);

// How F6 has turned the clipboard, each F6 to the next in this order.
enum class ClipboardTurn : std::uint8_t {
  AsCopied,
  LeftRight,  // mirrored left to right
  TopBottom,  // mirrored top to bottom
  Both,       // both, which is a half turn
};
ClipboardTurn NextTurn(ClipboardTurn turn);

// What Ctrl+C or Ctrl+X copied: the cell bytes (terrain and object) of a
// block, row by row as they stood, and the turn to paste them with.
struct RegionClipboard {
  int width = 0, height = 0;
  std::vector<std::uint8_t> cells;
  ClipboardTurn turn = ClipboardTurn::AsCopied;

  bool Empty() const { return cells.empty(); }
  // The cell byte that lands `column` cells right of and `row` cells below
  // the top left of a paste (from 0), as turned.
  std::uint8_t At(int column, int row) const;
};

// The cells of `block` in `world`, as copied, not turned.
RegionClipboard CopyBlock(const WorldImage& world, const CellBlock& block);

// The block a paste of `clipboard` at (x, y) covers: its top left at (x, y),
// cut at the map's right and bottom edges.
CellBlock PasteBlock(const RegionClipboard& clipboard, int x, int y);

// The cells (cell indices, in row order) of the terrain of (x, y) joined to
// it side by side, not by corners and not round the map's edges; objects
// play no part.
std::vector<int> StretchAt(const WorldImage& world, int x, int y);

}  // namespace tharn
