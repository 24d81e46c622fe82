// The 48K snapshot, .sna: a 27-byte header of the machine's registers and the
// memory from address 16384 to 65535, three pages of 16K (a 128K one has the
// program counter, the paging port, a byte for TR-DOS and five or six more
// pages after them). The
// world lies in the memory, at the same addresses in every snapshot format:
// the .z80 and .szx files are unpacked into this layout.
#pragma once

#include <array>
#include <cstddef>

#include "world/formats/world_file_kind.h"

namespace tharn {

inline constexpr std::size_t kSnaHeaderBytes = 27;
inline constexpr std::size_t kSpectrumPageBytes = 16 * 1024;
// The first address the memory of a .sna holds: the RAM after the 16K ROM.
inline constexpr std::size_t kSnaFirstAddress = kSpectrumPageBytes;
inline constexpr std::size_t kSnaBytes = 49179;
static_assert(kSnaBytes == kSnaHeaderBytes + 3 * kSpectrumPageBytes);
// A 128K .sna: the program counter, the paging port and a byte for TR-DOS,
// then the five pages not seen already, or six when the one paged in is page
// 5 or 2, which the 48K part holds already.
inline constexpr std::size_t kSna128ExtraBytes = 4;
inline constexpr std::array<std::size_t, 3> kSnaLengths = {kSnaBytes, 131103, 147487};
static_assert(kSnaLengths[1] == kSnaBytes + kSna128ExtraBytes + 5 * kSpectrumPageBytes);
static_assert(kSnaLengths[2] == kSnaBytes + kSna128ExtraBytes + 6 * kSpectrumPageBytes);
// Where block 1 of the world lies in the file.
inline constexpr std::size_t kSnaBlockOneOffset = 10121;

// Of the header, the byte whose values are few: the interrupt mode.
inline constexpr std::size_t kSnaInterruptModeByte = 25;
inline constexpr std::array<std::size_t, 3> kSnaInterruptModes = {0, 1, 2};

extern const WorldFileKind kSnapshotFile;

}  // namespace tharn
