// The .z80 snapshot, of a 48K or a 128K machine: 30 bytes of registers, and
// when the program counter among them is 0, a header of a length it gives (its
// later versions); the memory follows, packed. libspectrum unpacks it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/formats/world_file_kind.h"

namespace tharn {

inline constexpr std::size_t kZ80FirstHeaderBytes = 30;
// Where the program counter lies: 0 there says a longer header follows.
inline constexpr std::size_t kZ80ProgramCounter = 6;
// The longer header's own length, in the two bytes after the first header,
// and the lengths its versions give.
inline constexpr std::size_t kZ80LengthBytes = 2;
inline constexpr std::array<std::size_t, 3> kZ80HeaderLengths = {23, 54, 55};
// After the longer header, the memory in blocks of one 16K page each: the
// length of the packed data in two bytes (kZ80UnpackedPage: 16K as they are),
// the page's number in one, then the data. A packed run is ED ED, a count and
// the byte repeated.
inline constexpr std::size_t kZ80BlockHeaderBytes = 3;
inline constexpr std::size_t kZ80UnpackedPage = 0xFFFF;
inline constexpr std::uint8_t kZ80RunMark = 0xED;
inline constexpr std::size_t kZ80RunBytes = 4;

extern const WorldFileKind kZ80File;

}  // namespace tharn
