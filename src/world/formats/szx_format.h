// The .szx snapshot: "ZXST", its version and the machine in 8 bytes, then
// blocks of the machine's state, the memory pages among them. libspectrum
// unpacks it.
#pragma once

#include <cstddef>

#include "world/formats/world_file_kind.h"

namespace tharn {

inline constexpr char kSzxSignature[] = "ZXST";
inline constexpr std::size_t kSzxSignatureBytes = sizeof kSzxSignature - 1;
inline constexpr std::size_t kSzxHeaderBytes = 8;

extern const WorldFileKind kSzxFile;

}  // namespace tharn
