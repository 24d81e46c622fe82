// libspectrum, loaded when a .z80 or .szx snapshot is first touched rather
// than with the program, and then in the child process that makes the call
// (spectrum_snapshots.h): the library brings GLib along, which would be a
// third of the window's memory at the menu, for files most sessions never
// open. The build still needs the library's headers; the library itself is
// looked for at run time by the name it was built against.
#pragma once

#ifdef THARN_HAVE_LIBSPECTRUM

#include <libspectrum.h>

#include <optional>

#include "world/formats/reason.h"

namespace tharn {

// The library's functions that the glue calls, its error function's variable
// and the constants it reads, looked up by their names.
struct SpectrumFunctions {
  decltype(&libspectrum_init) init;
  decltype(&libspectrum_mem_set_vtable) memSetVtable;
  libspectrum_error_function_t* errorFunction;
  decltype(&libspectrum_free) free;
  decltype(&libspectrum_identify_file_raw) identifyFileRaw;
  decltype(&libspectrum_identify_class) identifyClass;
  decltype(&libspectrum_machine_capabilities) machineCapabilities;
  decltype(&libspectrum_snap_alloc) snapAlloc;
  decltype(&libspectrum_snap_free) snapFree;
  decltype(&libspectrum_snap_read) snapRead;
  decltype(&libspectrum_snap_write) snapWrite;
  decltype(&libspectrum_snap_machine) snapMachine;
  decltype(&libspectrum_snap_pages) snapPages;
  decltype(&libspectrum_snap_out_128_memoryport) snapOut128Memoryport;
  // The machine capabilities that tell how much memory a machine pages.
  const int* capability128Memory;
  const int* capabilityPlus3Memory;
  const int* capabilityScorpMemory;
  const int* capabilityPent512Memory;
  const int* capabilityPent1024Memory;
  const int* capabilitySeMemory;
};

// The library's file as the dynamic loader finds it (its soname, as the
// build found it: libspectrum.so.8 on Debian 12).
const char* SpectrumLibraryFile();

// Opens `file` (a name the dynamic loader looks for, or a path) and looks up
// every function. Nothing, with the reason, when the library cannot be
// loaded (LibraryNotLoaded, with the dynamic loader's words) or lacks one of
// them (LibraryLacks, with its name). The library stays loaded.
std::optional<SpectrumFunctions> LoadSpectrumFunctions(const char* file, Reason& reason);

}  // namespace tharn

#endif
