// What a world file asks of the world it carries, cell by cell, beyond the
// world itself: a Tiled map's layers, painted in Tiled, show the cells as
// they should be. The editor's own keys make them, so that its rules hold
// for a map as they hold for its keys; what they cannot make is refused.
#pragma once

#include <cstdint>
#include <vector>

namespace tharn {

// A keep or citadel asked to move, as G carries one: cells from 1.
struct WantedMove {
  int fromX, fromY, toX, toY;
};

struct WantedCells {
  std::vector<std::uint8_t> cells;  // the cell byte asked for, by cell index - 1
  std::vector<std::uint8_t> areas;  // the AreaId asked for, by cell index - 1
  std::vector<WantedMove> moves;    // beyond what the cells show: a stronghold's object dragged
};

}  // namespace tharn
