#include "session/world_title.h"

namespace tharn {

void WorldTitle::Synced(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  fileName_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!synced_) synced_.emplace();
  synced_->Take(world_);
}

void WorldTitle::Differs(const std::string& path) {
  Synced(path);
  synced_.reset();
}

// Asked before every wait for a key, so it compares in place.
bool WorldTitle::Unsaved() const {
  if (fileName_.empty()) return false;
  return !synced_ || !synced_->Matches(world_);
}

}  // namespace tharn
