// libspectrum, used so that neither memory running out nor a file it cannot
// read ends the program.
//
// The library aborts when an allocation fails and offers no way back from
// one: its allocator may not return null. So every block it allocates goes
// through an allocator of ours that knows the use it belongs to. When memory
// runs out (or the use would take more than its allowance, as a file claiming
// gigabytes would make it) the allocator jumps back out of the library to the
// call that entered it, and the use is spoiled: nothing it made may be touched
// again, and everything it allocated is freed when it ends. A use that ends
// normally frees what the library left allocated, too (it leaks a page of a
// .szx that holds the same memory block twice).
//
// The jump leaves only the library's C frames, and zlib's; what zlib
// allocated itself (a stream's state, when memory ran out inside a
// decompression) is lost. That happens only when memory has run out.
#pragma once

#ifdef THARN_HAVE_LIBSPECTRUM

#include <libspectrum.h>

#include <csetjmp>
#include <cstddef>
#include <string>
#include <type_traits>

#include "world/formats/spectrum_library_loader.h"

namespace tharn {

struct LibraryBlock;

class SpectrumLibraryUse {
 public:
  explicit SpectrumLibraryUse(std::size_t allowance);
  ~SpectrumLibraryUse();
  SpectrumLibraryUse(const SpectrumLibraryUse&) = delete;
  SpectrumLibraryUse& operator=(const SpectrumLibraryUse&) = delete;

  // Calls `call`, which must hold no object with a destructor: when memory
  // runs out the allocator jumps from inside the library back into Call.
  // Gives what it returned, or LIBSPECTRUM_ERROR_MEMORY when memory ran out.
  template <typename Call>
  libspectrum_error Enter(Call call) {
    // The jump runs no destructor of the frames it leaves: the call's own
    // frame holds its captures, and what it gives back is a plain number.
    static_assert(std::is_trivially_destructible_v<Call>,
                  "a call into libspectrum may capture nothing with a destructor (capture by reference)");
    static_assert(std::is_same_v<std::invoke_result_t<Call&>, libspectrum_error>,
                  "a call into libspectrum gives back the library's error and nothing else");
    if (ranOut_) return LIBSPECTRUM_ERROR_MEMORY;
    volatile libspectrum_error result = LIBSPECTRUM_ERROR_MEMORY;
    Begin();
    if (setjmp(escape_) == 0) result = call();
    End();
    return result;
  }

  // The bytes from `memory` to the end of the block of this use that holds
  // it; 0 when no block of this use holds it. The library does not say how
  // long the memory it hands out is (a page of a snapshot may be shorter than
  // a page); its blocks do.
  std::size_t BytesAt(const void* memory) const;

  // Memory ran out during a call: the use is spoiled.
  bool RanOut() const { return ranOut_; }
  // The library's own words for its last error in this use, "" for none.
  std::string Message() const { return message_; }

  // For the allocator and the error function: the use being called, if any.
  static SpectrumLibraryUse* Current();
  [[noreturn]] void RunOut();
  bool Allows(std::size_t more) const { return !ranOut_ && more <= allowance_ - taken_; }
  void Take(LibraryBlock* block);
  void Give(LibraryBlock* block);
  void Record(const char* message);

 private:
  void Begin();
  void End();
  void FreeAll();

  std::size_t allowance_;
  std::size_t taken_ = 0;
  bool ranOut_ = false;
  LibraryBlock* blocks_ = nullptr;  // every block of this use still allocated
  SpectrumLibraryUse* outer_ = nullptr;
  std::jmp_buf escape_;
  char message_[256] = {};
};

// Loads the library (spectrum_library_loader.h), sets the allocator and the
// error function and starts it, once; false, with the reason, if it could
// not be loaded or started.
bool StartSpectrumLibrary(Reason& reason);
// The started library's functions: for calls after StartSpectrumLibrary
// gave true.
const SpectrumFunctions& SpectrumLibrary();

}  // namespace tharn

#endif
