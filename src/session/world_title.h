// What the window's title says about the world: which file it was last
// loaded from or saved to, and whether the world in memory still equals that
// file. A copy of the world's bytes taken at the load or save is the measure,
// so an edit undone by hand counts as no change.
#pragma once

#include <optional>
#include <string>

#include "session/world_bytes.h"
#include "world/world_image.h"

namespace tharn {

class WorldTitle {
 public:
  explicit WorldTitle(const WorldImage& world) : world_(world) {}

  // After a successful load from, or save to, `path`: the world in memory is
  // that file's. The title names the file as found, without its folder.
  void Synced(const std::string& path);
  // The world came from `path` but differs from it in a way not known (the
  // file is gone or unreadable): the title names it as unsaved until the
  // next load or save.
  void Differs(const std::string& path);

  // True while the world differs from the file last loaded or saved; false
  // before any load, since there is nothing to lose then.
  bool Unsaved() const;
  // The file's name without its folder; empty before any load.
  const std::string& FileName() const { return fileName_; }

 private:
  const WorldImage& world_;
  std::string fileName_;
  std::optional<WorldBytes> synced_;  // none: differs in a way not known
};

}  // namespace tharn
