// The codes of the region keys as the editor reads them: the F-keys arrive
// as 0 and then their scan code, the Ctrl chords as a plain character. The
// same codes typed otherwise ("=", ">", "@", Alt+O, Alt+U) are no region keys.
#pragma once

#include <cstdint>

namespace tharn {

inline constexpr std::uint8_t kMarkScanCode = 61;  // F3
inline constexpr std::uint8_t kFillScanCode = 62;  // F4
inline constexpr std::uint8_t kTurnScanCode = 64;  // F6
inline constexpr std::uint8_t kCopyCode = 3;       // Ctrl+C
inline constexpr std::uint8_t kCutCode = 24;       // Ctrl+X
inline constexpr std::uint8_t kPasteCode = 22;     // Ctrl+V

}  // namespace tharn
