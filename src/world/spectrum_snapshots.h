// Spectrum snapshot formats beyond .sna, read and written through libspectrum
// (the library the Spectrum emulator and its snapshot tools are built on): .z80
// and .szx, of a 48K machine or a 128K one. The world lies at the same memory
// addresses as in a 48K .sna, in pages 5 and 2. A build made without
// libspectrum refuses these formats with a reason that says so.
#pragma once

#include "world/world_file_kinds.h"

namespace tharn {

extern const WorldFileKind kZ80File;
extern const WorldFileKind kSzxFile;

// Whether this build can read and write them.
bool SnapshotFormatsAvailable();
// The reason a build without them gives for refusing them.
const char* SnapshotFormatsRefusal();

}  // namespace tharn
