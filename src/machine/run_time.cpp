/*
 * Advances the random seed, counts down the heap allowance, and turns a run-time error into a
 * written report and a thrown ProgramExit.
 */
#include "machine/run_time.h"

#include <cstdio>

#include "machine/program_exit.h"

namespace tharn {

RunTime::RunTime(TextSink& out, std::size_t heapBytes) : out_(out), heapFree_(heapBytes) {}

std::uint16_t RunTime::Random(std::uint16_t n) {
  seed_ = seed_ * 134775813u + 1u;
  // Scales the seed by n / 2^32, so the product needs 64 bits: Random(100) gives 0, then 3.
  return static_cast<std::uint16_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
}

ImageBuffer RunTime::GetMem(std::size_t bytes) {
  // The allocation site stands in for the report's location.
  if (bytes > heapFree_) RunError(kHeapOverflow, 0x0001, 0x0203);
  heapFree_ -= bytes;
  return ImageBuffer(bytes, 0);
}

void RunTime::RunError(int code, std::uint16_t segment, std::uint16_t offset) {
  char text[40];
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n", code, segment, offset);
  out_.Write(text);
  throw ProgramExit{code};
}

}  // namespace tharn
