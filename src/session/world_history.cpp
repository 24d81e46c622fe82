#include "session/world_history.h"

#include <algorithm>
#include <cstring>

namespace tharn {

namespace {

// Where the three parts of the image lie, laid end to end.
constexpr std::size_t kRecordsAt = 0;
constexpr std::size_t kMapAt = kRecordsAt + kBlockOneBytes;
constexpr std::size_t kAreasAt = kMapAt + kMapCells;
constexpr std::size_t kImageBytes = kAreasAt + kAreaBytes;
static_assert(kImageBytes <= 65536, "a place in the image must fit 16 bits");

}  // namespace

void WorldHistory::TakeImage(std::vector<std::uint8_t>& into) {
  into.resize(kImageBytes);
  std::memcpy(into.data() + kRecordsAt, world_.RecordBlock.Data(), kBlockOneBytes);
  std::memcpy(into.data() + kMapAt, world_.MapGrid.Data(), kMapCells);
  std::memcpy(into.data() + kAreasAt, world_.AreaLayer.Data(), kAreaBytes);
}

std::uint8_t& WorldHistory::ImageByte(std::size_t at) {
  if (at >= kAreasAt) return world_.AreaLayer[static_cast<int>(at - kAreasAt + 1)];
  if (at >= kMapAt) return world_.MapGrid[static_cast<int>(at - kMapAt + 1)];
  return world_.RecordBlock[static_cast<int>(at - kRecordsAt + 1)];
}

void WorldHistory::Clear() {
  done_.clear();
  undone_.clear();
  TakeImage(recorded_);
}

// Runs at the end of every pass, so the common case, nothing changed, is one
// comparison of the image.
bool WorldHistory::Record() {
  if (recorded_.empty()) TakeImage(recorded_);
  TakeImage(scratch_);
  if (scratch_ == recorded_) return false;
  Step step;
  for (std::size_t at = 0; at < kImageBytes; ++at)
    if (scratch_[at] != recorded_[at]) step.push_back({static_cast<std::uint16_t>(at), recorded_[at], scratch_[at]});
  recorded_.swap(scratch_);
  done_.push_back(std::move(step));
  if (done_.size() > kMostSteps) done_.pop_front();
  undone_.clear();
  return true;
}

void WorldHistory::Apply(const Step& step, bool forward, std::vector<int>& changedCells) {
  changedCells.clear();
  for (const ByteChange& change : step) {
    const std::uint8_t value = forward ? change.after : change.before;
    ImageByte(change.at) = value;
    recorded_[change.at] = value;
    int cell = 0;
    if (change.at >= kMapAt && change.at < kAreasAt) cell = static_cast<int>(change.at - kMapAt + 1);
    if (change.at >= kAreasAt && change.at < kAreasAt + kMapCells) cell = static_cast<int>(change.at - kAreasAt + 1);
    if (cell != 0 && std::find(changedCells.begin(), changedCells.end(), cell) == changedCells.end())
      changedCells.push_back(cell);
  }
}

bool WorldHistory::Undo(std::vector<int>& changedCells) {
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
  if (undone_.empty()) return false;
  Apply(undone_.back(), true, changedCells);
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return true;
}

}  // namespace tharn
