#include "session/world_history.h"

#include <algorithm>
#include <cstring>

namespace tharn {

static_assert(kWorldBytes <= 65536, "a place in the image must fit 16 bits");

// What changed before the group is a step of its own.
WorldHistory::StepGroup::StepGroup(WorldHistory& history) : history_(&history), era_(history.era_) {
  history.Record();
  ++history.openGroups_;
}

WorldHistory::StepGroup::StepGroup(StepGroup&& other) noexcept : history_(other.history_), era_(other.era_) {
  other.history_ = nullptr;
}

WorldHistory::StepGroup::~StepGroup() {
  if (history_ == nullptr || history_->era_ != era_) return;
  if (--history_->openGroups_ == 0) history_->Record();
}

void WorldHistory::Clear() {
  openGroups_ = 0;
  ++era_;
  done_.clear();
  undone_.clear();
  recorded_.Take(world_);
  taken_ = true;
}

// Runs at the end of every pass, so the common case, nothing changed, is one
// comparison of the image.
bool WorldHistory::Record() {
  if (openGroups_ > 0) return false;
  if (!taken_) {
    recorded_.Take(world_);
    taken_ = true;
  }
  if (recorded_.Matches(world_)) return false;
  scratch_.Take(world_);
  Step step;
  for (std::size_t at = 0; at < kWorldBytes; ++at)
    if (scratch_.bytes[at] != recorded_.bytes[at])
      step.push_back({static_cast<std::uint16_t>(at), recorded_.bytes[at], scratch_.bytes[at]});
  recorded_ = scratch_;
  done_.push_back(std::move(step));
  if (done_.size() > kMostSteps) done_.pop_front();
  undone_.clear();
  return true;
}

void WorldHistory::Apply(const Step& step, bool forward, std::vector<int>& changedCells) {
  changedCells.clear();
  for (const ByteChange& change : step) {
    const std::uint8_t value = forward ? change.after : change.before;
    WorldBytes::ByteOf(world_, change.at) = value;
    recorded_.bytes[change.at] = value;
    const int cell = WorldBytes::CellAt(change.at);
    if (cell != 0 && std::find(changedCells.begin(), changedCells.end(), cell) == changedCells.end())
      changedCells.push_back(cell);
  }
}

bool WorldHistory::Undo(std::vector<int>& changedCells) {
  if (openGroups_ > 0) return false;
  // Between passes this records nothing; a change not yet recorded would
  // otherwise be lost to the undo.
  Record();
  if (done_.empty()) return false;
  Apply(done_.back(), false, changedCells);
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  return true;
}

bool WorldHistory::Redo(std::vector<int>& changedCells) {
  if (openGroups_ > 0 || undone_.empty()) return false;
  Apply(undone_.back(), true, changedCells);
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return true;
}

}  // namespace tharn
