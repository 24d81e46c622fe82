/*
 * Opens a shared library at run time and fills a table of pointers into it, which callers use in
 * place of linked symbols. Every lookup goes through one helper that shares a record of the first
 * name not found, and the table is handed out only if that record is still empty after the last
 * lookup.
 */
#include "world/formats/spectrum_library_loader.h"

#ifdef THARN_HAVE_LIBSPECTRUM

#include <dlfcn.h>

namespace tharn {

namespace {

// One entry per member of SpectrumFunctions: the library's name for it.
template <typename Pointer>
void Find(void* library, const char* name, Pointer& found, std::string& missing) {
  // The cast takes its type from the member passed in; dlsym matches the name alone, so the
  // headers built against must agree with the library loaded.
  found = reinterpret_cast<Pointer>(::dlsym(library, name));
  if (found == nullptr && missing.empty()) missing = name;
}

}  // namespace

const char* SpectrumLibraryFile() { return THARN_LIBSPECTRUM_FILE; }

std::optional<SpectrumFunctions> LoadSpectrumFunctions(const char* file, Reason& reason) {
  // Never closed: the library keeps the allocator and the error function it
  // was given for the rest of the run.
  void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // Reading dlerror clears it, so it is called once and its result kept; the file's name stands
    // in when it gives null.
    const char* words = ::dlerror();
    reason = {.fault = Fault::LibraryNotLoaded, .words = words != nullptr ? words : file};
    return std::nullopt;
  }
  SpectrumFunctions f{};
  std::string missing;
  Find(library, "libspectrum_init", f.init, missing);
  Find(library, "libspectrum_mem_set_vtable", f.memSetVtable, missing);
  Find(library, "libspectrum_error_function", f.errorFunction, missing);
  Find(library, "libspectrum_free", f.free, missing);
  Find(library, "libspectrum_identify_file_raw", f.identifyFileRaw, missing);
  Find(library, "libspectrum_identify_class", f.identifyClass, missing);
  Find(library, "libspectrum_machine_capabilities", f.machineCapabilities, missing);
  Find(library, "libspectrum_snap_alloc", f.snapAlloc, missing);
  Find(library, "libspectrum_snap_free", f.snapFree, missing);
  Find(library, "libspectrum_snap_read", f.snapRead, missing);
  Find(library, "libspectrum_snap_write", f.snapWrite, missing);
  Find(library, "libspectrum_snap_machine", f.snapMachine, missing);
  Find(library, "libspectrum_snap_pages", f.snapPages, missing);
  Find(library, "libspectrum_snap_out_128_memoryport", f.snapOut128Memoryport, missing);
  // For a variable dlsym gives its address, so these members, like errorFunction, must be
  // dereferenced to reach the value.
  Find(library, "LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY", f.capability128Memory, missing);
  Find(library, "LIBSPECTRUM_MACHINE_CAPABILITY_PLUS3_MEMORY", f.capabilityPlus3Memory, missing);
  Find(library, "LIBSPECTRUM_MACHINE_CAPABILITY_SCORP_MEMORY", f.capabilityScorpMemory, missing);
  Find(library, "LIBSPECTRUM_MACHINE_CAPABILITY_PENT512_MEMORY", f.capabilityPent512Memory, missing);
  Find(library, "LIBSPECTRUM_MACHINE_CAPABILITY_PENT1024_MEMORY", f.capabilityPent1024Memory, missing);
  Find(library, "LIBSPECTRUM_MACHINE_CAPABILITY_SE_MEMORY", f.capabilitySeMemory, missing);
  if (!missing.empty()) {
    reason = {.fault = Fault::LibraryLacks, .words = missing};
    return std::nullopt;
  }
  return f;
}

}  // namespace tharn

#endif
