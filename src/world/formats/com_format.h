// The game's PC executable, a DOS .COM file of a fixed length with the world
// at a fixed place. A save keeps the template's 62nd row of block 2, which the
// PC game does not read.
#pragma once

#include <cstddef>

#include "world/formats/world_file_kind.h"

namespace tharn {

inline constexpr std::size_t kComBytes = 57468;
inline constexpr std::size_t kComLengths[] = {kComBytes};
// Where block 1 of the world lies in the file.
inline constexpr std::size_t kComBlockOneOffset = 24534;

extern const WorldFileKind kGameExecutableFile;

}  // namespace tharn
