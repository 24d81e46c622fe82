// The edits of the world as steps that can be taken back and made again.
//
// A step holds the bytes of the world image it changed, each with its value
// before and after, never a whole copy. The history keeps the image as it
// stood when it last recorded a step, so a pass that changed nothing (or
// changed something and put it back) makes no step, however many keys it took.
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

  // The world as it stands becomes the start: nothing to undo or redo.
  void Clear();
  // When the world image differs from the state last recorded, that
  // difference becomes a step, and the steps undone are gone. True if it did.
  bool Record();
  // Puts back the world of the step before (Undo) or after (Redo). False
  // when there is none. `changedCells` gets the cell indices whose map or
  // area byte changed, each once.
  bool Undo(std::vector<int>& changedCells);
  bool Redo(std::vector<int>& changedCells);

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
  bool taken_ = false;    // recorded_ holds the world
  WorldBytes recorded_;  // the image at the last step
  WorldBytes scratch_;
  std::deque<Step> done_;
  std::deque<Step> undone_;
};

}  // namespace tharn
