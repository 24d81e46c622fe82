#include "session/world_title.h"

#include <algorithm>

namespace tharn {

namespace {
constexpr const char* kProgramTitle = "MAP EDITOR FOR THARNWOLD";
}  // namespace

std::array<WorldTitle::Part, 3> WorldTitle::Parts() const {
  return {{{world_.RecordBlock.Data(), kMapRegionOffset},
           {world_.MapGrid.Data(), kMapCells},
           {world_.AreaLayer.Data(), kAreaBytes}}};
}

void WorldTitle::Synced(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  fileName_ = slash == std::string::npos ? path : path.substr(slash + 1);
  syncedBlocks_.clear();
  for (const Part& part : Parts()) syncedBlocks_.insert(syncedBlocks_.end(), part.bytes, part.bytes + part.size);
}

void WorldTitle::Differs(const std::string& path) {
  Synced(path);
  syncedBlocks_.clear();
}

// Asked before every wait for a key, so it compares in place.
bool WorldTitle::Unsaved() const {
  if (fileName_.empty()) return false;
  if (syncedBlocks_.empty()) return true;
  const std::uint8_t* synced = syncedBlocks_.data();
  for (const Part& part : Parts()) {
    if (!std::equal(part.bytes, part.bytes + part.size, synced)) return true;
    synced += part.size;
  }
  return false;
}

std::string WorldTitle::Text() const {
  if (fileName_.empty()) return kProgramTitle;
  return std::string(kProgramTitle) + " - " + (Unsaved() ? "*" : "") + fileName_;
}

}  // namespace tharn
