// Spectrum snapshot formats beyond .sna, read and written through libspectrum
// (the library the Spectrum emulator and its snapshot tools are built on): .z80
// and .szx, of a 48K machine or a 128K one. The world lies at the same memory
// addresses as in a 48K .sna, in pages 5 and 2. A build made without
// libspectrum refuses these formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/formats/reason.h"
#include "world/formats/world_file_kind.h"

namespace tharn {

// What one reading or writing of a snapshot may take: a 128K snapshot and
// its file need well under 1 MiB.
inline constexpr std::size_t kSpectrumLibraryAllowance = 64 * 1024 * 1024;

// Each call into the library is made in a child process of its own where
// the system has them (platform/process/child_call.h), which hands back the
// bytes made: the library's GLib aborts when an allocation of its own fails,
// and the child's end is then the command's failure (LibraryFailed), never
// the program's. The library is loaded in the child only, so the program's
// own memory never holds it. A fuzzing build calls it here, so that the
// fuzzer sees what the library does.

// A file of `kind`, a container (.z80 or .szx), unpacked into `sna`, the 48K
// .sna layout, with libspectrum allowed at most `allowance` bytes. Memory
// running out, or the allowance, is thrown as std::bad_alloc, with nothing
// left allocated.
bool UnpackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna,
                    Reason& reason, std::size_t allowance = kSpectrumLibraryAllowance);
// `sna` packed into a copy of `templateFile`, a file of `kind`, as the same
// unpacking gives it; the output is read back and must give the world back.
bool PackSnapshot(const WorldFileKind& kind, const std::vector<std::uint8_t>& templateFile,
                  const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, Reason& reason,
                  std::size_t allowance = kSpectrumLibraryAllowance);

// The world of `sna` (the .sna layout) as a snapshot of `kind` (.z80 or .szx)
// whose machine state, registers, paging and the memory outside the world
// included, comes from `machine`, a snapshot file of `machineKind` (.sna,
// .z80 or .szx), converted through libspectrum: for a save that has no
// template of its own kind. The output is read back and must give the world
// back.
bool PackWithMachineOf(const WorldFileKind& kind, const WorldFileKind& machineKind,
                       const std::vector<std::uint8_t>& machine, const std::vector<std::uint8_t>& sna,
                       std::vector<std::uint8_t>& file, Reason& reason);

#ifdef THARN_HAVE_LIBSPECTRUM
// The same in this process: what the child runs, and what the tests that
// watch the library's memory call.
bool UnpackSnapshotHere(const WorldFileKind& kind, const std::vector<std::uint8_t>& file,
                        std::vector<std::uint8_t>& sna, Reason& reason,
                        std::size_t allowance = kSpectrumLibraryAllowance);
bool PackSnapshotHere(const WorldFileKind& kind, const std::vector<std::uint8_t>& templateFile,
                      const std::vector<std::uint8_t>& sna, std::vector<std::uint8_t>& file, Reason& reason,
                      std::size_t allowance = kSpectrumLibraryAllowance);
bool PackWithMachineOfHere(const WorldFileKind& kind, const WorldFileKind& machineKind,
                           const std::vector<std::uint8_t>& machine, const std::vector<std::uint8_t>& sna,
                           std::vector<std::uint8_t>& file, Reason& reason);
#endif

// Whether this build can read and write them.
bool SnapshotFormatsAvailable();

}  // namespace tharn
