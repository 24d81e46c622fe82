// Spectrum snapshot formats beyond .sna, read and written through libspectrum
// (the library the Spectrum emulator and its snapshot tools are built on): .z80
// and .szx, of a 48K machine or a 128K one. The world lies at the same memory
// addresses as in a 48K .sna, in pages 5 and 2. A build made without
// libspectrum refuses these formats with a reason that says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/formats/world_file_kinds.h"

namespace tharn {

extern const WorldFileKind kZ80File;
extern const WorldFileKind kSzxFile;

// The world of `sna` (the .sna layout) as a snapshot of `kind` (.z80 or .szx)
// whose machine state, registers, paging and the memory outside the world
// included, comes from `machine`, a snapshot file of `machineKind` (.sna,
// .z80 or .szx), converted through libspectrum: for a save that has no
// template of its own kind. The output is read back and must give the world
// back.
bool PackWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                       const std::vector<std::uint8_t>& machine, const std::vector<std::uint8_t>& sna,
                       std::vector<std::uint8_t>& file, std::string& reason);

// Whether files of `kind` are Spectrum snapshots (.sna, .z80, .szx), which
// hold a machine's state.
bool IsSnapshotKind(const WorldFileKind& kind);

// Whether this build can read and write them.
bool SnapshotFormatsAvailable();
// The reason a build without them gives for refusing them.
const char* SnapshotFormatsRefusal();

// The unpacking and packing of kZ80File's or kSzxFile's container, with
// libspectrum allowed at most `allowance` bytes (the containers allow far
// more than any snapshot needs). Memory running out, or the allowance, is
// thrown as std::bad_alloc, with nothing left allocated. For tests.
bool UnpackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna,
                    std::string& reason, std::size_t allowance);
bool PackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& templateFile,
                  const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, std::string& reason,
                  std::size_t allowance);

}  // namespace tharn
