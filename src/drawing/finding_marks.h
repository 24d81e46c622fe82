// The marks of the problems view: each kind of finding its own mark on its
// cell, and the ten protected cells a mark of their own, drawn into a layer
// over the map as the other views are. A keep or citadel whose records G
// would leave behind gets a badge that fills its cell, a shape in a black
// square in a frame of the kind's colour; an object no key puts back a
// smaller white ring round a dot; a cell of a domain's piece apart from the
// rest corners, a protected cell a frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "drawing/map_views.h"
#include "world/map_facts.h"

namespace tharn {

// The marks, in the order of the finding kinds, the protected cells last.
enum class ProblemMark : std::uint8_t {
  NoRecord,
  StrayMatch,
  NamedTwice,
  DomainInPieces,
  ObjectNoKey,
  ProtectedCell,
};
inline constexpr int kProblemMarks = 6;
inline ProblemMark MarkOf(FindingKind kind) { return static_cast<ProblemMark>(kind); }

// The mark on the cell box whose top left is (left, top) of a layer `width`
// pixels wide. A `bare` cell (the cursor's) gets only the middle 3 x 3
// pixels of a mark, so that the cursor's frames there stay whole.
void DrawProblemMark(std::span<std::uint8_t> layer, int width, int left, int top, ProblemMark mark, bool bare = false);

// Every finding's mark and the protected cells' frames. A cell with several
// findings shows the shape of the first (the records' before the object's),
// with a protected cell's frame and a piece's corners over its edge.
void DrawFindingMarks(const MapFacts& facts, MapLayer& layer, std::optional<std::pair<int, int>> bare = std::nullopt);

}  // namespace tharn
