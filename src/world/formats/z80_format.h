// The .z80 snapshot, of a 48K or a 128K machine: 30 bytes of registers, and
// when the program counter among them is 0, a header of a length it gives (its
// later versions); the memory follows, packed. libspectrum unpacks it.
#pragma once

#include <array>
#include <cstddef>

#include "world/formats/world_file_kind.h"

namespace tharn {

inline constexpr std::size_t kZ80FirstHeaderBytes = 30;
// Where the program counter lies: 0 there says a longer header follows.
inline constexpr std::size_t kZ80ProgramCounter = 6;
// The longer header's own length, in the two bytes after the first header,
// and the lengths its versions give.
inline constexpr std::size_t kZ80LengthBytes = 2;
inline constexpr std::array<std::size_t, 3> kZ80HeaderLengths = {23, 54, 55};

extern const WorldFileKind kZ80File;

}  // namespace tharn
