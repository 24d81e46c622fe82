#include "world/formats/spectrum_library.h"

#ifdef THARN_HAVE_LIBSPECTRUM

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

namespace tharn {

// Put before every block the library gets: which use it belongs to (none for
// one allocated outside every use) and its neighbours in that use's list.
struct alignas(std::max_align_t) LibraryBlock {
  SpectrumLibraryUse* use;
  LibraryBlock* previous;
  LibraryBlock* next;
  std::size_t size;
};

namespace {

// The one piece of state the library's callbacks can reach: they take no
// argument of ours. It points at a use only while that use is inside the
// library.
thread_local SpectrumLibraryUse* tCurrentUse = nullptr;

LibraryBlock* BlockOf(void* memory) { return static_cast<LibraryBlock*>(memory) - 1; }

// Outside every use (the library's start) a failure returns null, and the
// library aborts as it always did; inside one the use runs out.
void* Allocate(std::size_t size) {
  SpectrumLibraryUse* use = SpectrumLibraryUse::Current();
  if (use && !use->Allows(size)) use->RunOut();
  void* raw = size <= SIZE_MAX - sizeof(LibraryBlock) ? std::malloc(sizeof(LibraryBlock) + size) : nullptr;
  if (raw == nullptr) {
    if (use) use->RunOut();
    return nullptr;
  }
  LibraryBlock* block = new (raw) LibraryBlock{nullptr, nullptr, nullptr, size};
  if (use) use->Take(block);
  return block + 1;
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    if (SpectrumLibraryUse* use = SpectrumLibraryUse::Current()) use->RunOut();
    return nullptr;
  }
  void* memory = Allocate(count * size);
  if (memory) std::memset(memory, 0, count * size);
  return memory;
}

void Free(void* memory) {
  if (memory == nullptr) return;
  LibraryBlock* block = BlockOf(memory);
  if (block->use) block->use->Give(block);
  block->~LibraryBlock();
  std::free(block);
}

// A block keeps its use when it grows; one that cannot grow stays as it was.
void* Reallocate(void* memory, std::size_t size) {
  if (memory == nullptr) return Allocate(size);
  if (size == 0) {
    Free(memory);
    return nullptr;
  }
  LibraryBlock* block = BlockOf(memory);
  SpectrumLibraryUse* owner = block->use;
  SpectrumLibraryUse* use = SpectrumLibraryUse::Current();
  if (use && size > block->size && !use->Allows(size - block->size)) use->RunOut();
  if (owner) owner->Give(block);
  void* raw = size <= SIZE_MAX - sizeof(LibraryBlock) ? std::realloc(block, sizeof(LibraryBlock) + size) : nullptr;
  if (raw == nullptr) {
    if (owner) owner->Take(block);
    if (use) use->RunOut();
    return nullptr;
  }
  block = static_cast<LibraryBlock*>(raw);
  block->size = size;
  if (owner) owner->Take(block);
  return block + 1;
}

// The library's words, kept for the reason a command gives; nothing printed.
libspectrum_error RecordError(libspectrum_error error, const char* format, va_list arguments) {
  if (SpectrumLibraryUse* use = SpectrumLibraryUse::Current()) {
    char message[256];
    std::vsnprintf(message, sizeof message, format, arguments);
    use->Record(message);
  }
  return error;
}

}  // namespace

SpectrumLibraryUse::SpectrumLibraryUse(std::size_t allowance) : allowance_(allowance) {}

SpectrumLibraryUse::~SpectrumLibraryUse() { FreeAll(); }

SpectrumLibraryUse* SpectrumLibraryUse::Current() { return tCurrentUse; }

void SpectrumLibraryUse::Begin() {
  outer_ = tCurrentUse;
  tCurrentUse = this;
}

void SpectrumLibraryUse::End() { tCurrentUse = outer_; }

void SpectrumLibraryUse::RunOut() {
  ranOut_ = true;
  std::longjmp(escape_, 1);
}

void SpectrumLibraryUse::Take(LibraryBlock* block) {
  block->use = this;
  block->previous = nullptr;
  block->next = blocks_;
  if (blocks_) blocks_->previous = block;
  blocks_ = block;
  taken_ += block->size;
}

void SpectrumLibraryUse::Give(LibraryBlock* block) {
  if (block->previous) block->previous->next = block->next;
  if (block->next) block->next->previous = block->previous;
  if (blocks_ == block) blocks_ = block->next;
  taken_ -= block->size;
  block->use = nullptr;
}

std::size_t SpectrumLibraryUse::BytesAt(const void* memory) const {
  const auto* at = static_cast<const unsigned char*>(memory);
  for (const LibraryBlock* block = blocks_; block; block = block->next) {
    const auto* start = reinterpret_cast<const unsigned char*>(block + 1);
    if (at >= start && at < start + block->size) return static_cast<std::size_t>(start + block->size - at);
  }
  return 0;
}

void SpectrumLibraryUse::Record(const char* message) {
  std::snprintf(message_, sizeof message_, "%s", message);
}

void SpectrumLibraryUse::FreeAll() {
  while (blocks_) {
    LibraryBlock* block = blocks_;
    Give(block);
    block->~LibraryBlock();
    std::free(block);
  }
}

namespace {

struct StartedLibrary {
  std::optional<SpectrumFunctions> functions;
  Reason reason;  // why there are none
};

const StartedLibrary& Started() {
  static const StartedLibrary started = [] {
    StartedLibrary library;
    library.functions = LoadSpectrumFunctions(SpectrumLibraryFile(), library.reason);
    if (!library.functions) return library;
    static libspectrum_mem_vtable_t allocator = {Allocate, AllocateZeroed, Reallocate, Free};
    library.functions->memSetVtable(&allocator);
    *library.functions->errorFunction = RecordError;
    if (library.functions->init() != LIBSPECTRUM_ERROR_NONE) {
      library.functions.reset();
      library.reason = Reason::Of(Fault::LibraryNotStarted);
    }
    return library;
  }();
  return started;
}

}  // namespace

bool StartSpectrumLibrary(Reason& reason) {
  if (Started().functions) return true;
  reason = Started().reason;
  return false;
}

const SpectrumFunctions& SpectrumLibrary() { return *Started().functions; }

}  // namespace tharn

#endif
