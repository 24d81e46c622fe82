// What the window's title says about the world: which file it was last
// loaded from or saved to, and whether the world in memory still equals that
// file. A copy of the blocks taken at the load or save is the measure, so an
// edit undone by hand counts as no change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_image.h"

namespace tharn {

class WorldTitle {
 public:
  explicit WorldTitle(const WorldImage& world) : world_(world) {}

  // After a successful load from, or save to, `path`: the world in memory is
  // that file's. The title names the file as found, without its folder.
  void Synced(const std::string& path);
  // The world came from `path` but differs from it in a way not known (the
  // file is gone or unreadable): the title names it with a "*" until the
  // next load or save.
  void Differs(const std::string& path);

  // True while the world differs from the file last loaded or saved; false
  // before any load, since there is nothing to lose then.
  bool Unsaved() const;
  // "MAP EDITOR FOR THARNWOLD" before a load, then "MAP EDITOR FOR THARNWOLD -
  // l1.sna", with a "*" before the file name while Unsaved().
  std::string Text() const;

 private:
  struct Part {
    const std::uint8_t* bytes;
    std::size_t size;
  };
  // The parts of the world a save writes: the position records of block 1,
  // the map and the areas.
  std::array<Part, 3> Parts() const;

  const WorldImage& world_;
  std::string fileName_;
  std::vector<std::uint8_t> syncedBlocks_;
};

}  // namespace tharn
