// The edits of the world as steps that can be taken back and made again.
//
// A step holds the bytes of the world image it changed, each with its value
// before and after, never a whole copy. The history keeps the image as it
// stood when it last recorded a step, so a pass that changed nothing (or
// changed something and put it back) makes no step, however many keys it took.
//
// One user action that takes many passes (a stroke of the pointer, a carried
// stronghold and its drop, a cell plan) is one step: it holds a StepGroup
// from its start to its end, and nothing is recorded while any group is
// open. The step is taken when the last open group ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "session/world_bytes.h"
#include "world/world_image.h"

namespace tharn {

class WorldHistory {
 public:
  // The oldest steps are let go beyond this many.
  static constexpr std::size_t kMostSteps = 10'000;

  explicit WorldHistory(WorldImage& world) : world_(world) {}

  // Everything from its making to its end is one step (what changed before
  // it, outside any group, is recorded first). Groups may nest, and
  // may overlap (a carry can outlast the stroke it began in): the step is
  // recorded when the last one open ends, so the outermost decides. A group
  // that outlives a Clear ends without a step.
  class StepGroup {
   public:
    explicit StepGroup(WorldHistory& history);
    StepGroup(StepGroup&& other) noexcept;
    StepGroup& operator=(StepGroup&&) = delete;
    ~StepGroup();

   private:
    WorldHistory* history_;
    std::uint64_t era_;
  };

  // The world as it stands becomes the start: nothing to undo or redo, and no
  // group open.
  void Clear();
  // When the world image differs from the state last recorded, that
  // difference becomes a step, and the steps undone are gone. True if it did.
  // While a group is open it records nothing.
  bool Record();
  // Puts back the world of the step before (Undo) or after (Redo). False
  // when there is none, or while a group is open: the action under way is
  // not a step yet. `changedCells` gets the cell indices whose map or area
  // byte changed, each once.
  bool Undo(std::vector<int>& changedCells);
  bool Redo(std::vector<int>& changedCells);

  // Whether a group is open.
  bool Grouping() const { return openGroups_ > 0; }
  std::size_t UndoSteps() const { return done_.size(); }
  std::size_t RedoSteps() const { return undone_.size(); }

 private:
  // One byte of the image, by its place in the world's bytes (fewer than
  // 65536).
  struct ByteChange {
    std::uint16_t at;
    std::uint8_t before;
    std::uint8_t after;
  };
  using Step = std::vector<ByteChange>;

  // Sets each byte of `step` to its value before (or after), in the world
  // and in the recorded state.
  void Apply(const Step& step, bool forward, std::vector<int>& changedCells);

  WorldImage& world_;
  int openGroups_ = 0;
  std::uint64_t era_ = 0;  // counts the Clears, so that a group from before one ends quietly
  bool taken_ = false;    // recorded_ holds the world
  WorldBytes recorded_;  // the image at the last step
  WorldBytes scratch_;
  std::deque<Step> done_;
  std::deque<Step> undone_;
};

}  // namespace tharn
