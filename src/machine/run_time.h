// The run-time services beside the keyboard: the pseudo-random generator
// with its fixed start, heap allocation for image buffers and the run-time
// error report that ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/text_sink.h"

#include "machine/graphics/graph_device.h"

namespace tharn {

class RunTime {
 public:
  // Run-time error codes the program reports.
  static constexpr int kHeapOverflow = 203;
  // Room for every image the program allocates, many times over.
  static constexpr std::size_t kDefaultHeapBytes = 256 * 1024;

  explicit RunTime(TextSink& out, std::size_t heapBytes = kDefaultHeapBytes);

  // 0 .. n - 1 from a 32-bit linear congruential generator whose seed is 0
  // at start and is never reseeded, so every run sees the same numbers.
  std::uint16_t Random(std::uint16_t n);

  // An image buffer of `bytes` bytes from the heap; ends the program with
  // run-time error 203 when the heap has no room. Nothing is ever freed.
  ImageBuffer GetMem(std::size_t bytes);

  // Writes "Runtime error NNN at SSSS:OOOO." and CR LF, then ends the program
  // with `code` as its exit code.
  [[noreturn]] void RunError(int code, std::uint16_t segment, std::uint16_t offset);

  std::uint32_t Seed() const { return seed_; }
  std::size_t HeapFree() const { return heapFree_; }

 private:
  TextSink& out_;
  std::uint32_t seed_ = 0;
  std::size_t heapFree_;
};

}  // namespace tharn
