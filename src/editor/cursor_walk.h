// The arrow keys that take the editor's cursor from one cell to another, the
// short way round: the cursor wraps at the map's edges. The pointer and the
// cell plans walk the cursor with them, by the keys' scan codes, never with
// "h", "p", "k" or "m" ("k" is also the SnowHall key).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

namespace tharn {

inline constexpr std::uint8_t kArrowUp = 72, kArrowDown = 80, kArrowLeft = 75, kArrowRight = 77;

// Appends to `keys` the arrows from (fromX, fromY) to (toX, toY): across
// first, then up or down. Half way round goes forward.
void AppendWalk(int fromX, int fromY, int toX, int toY, std::vector<HostEvent>& keys);
// How many arrows that walk takes.
int WalkLength(int fromX, int fromY, int toX, int toY);

}  // namespace tharn
