#include "editor/cursor_walk.h"

#include <cstdlib>

#include "world/world_image.h"

namespace tharn {

namespace {

// The steps from `from` to `to` along a line of `size` cells that wraps
// round, the short way: negative steps go back.
int ShortWay(int from, int to, int size) {
  const int forward = ((to - from) % size + size) % size;
  return forward > size / 2 ? forward - size : forward;
}

}  // namespace

void AppendWalk(int fromX, int fromY, int toX, int toY, std::vector<HostEvent>& keys) {
  const int across = ShortWay(fromX, toX, kMapColumns);
  const int down = ShortWay(fromY, toY, kMapRows);
  for (int k = 0; k < std::abs(across); ++k) keys.push_back({HostEvent::Kind::Scan, across < 0 ? kArrowLeft : kArrowRight});
  for (int k = 0; k < std::abs(down); ++k) keys.push_back({HostEvent::Kind::Scan, down < 0 ? kArrowUp : kArrowDown});
}

int WalkLength(int fromX, int fromY, int toX, int toY) {
  return std::abs(ShortWay(fromX, toX, kMapColumns)) + std::abs(ShortWay(fromY, toY, kMapRows));
}

}  // namespace tharn
