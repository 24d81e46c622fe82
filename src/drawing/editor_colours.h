// The colour numbers the editor screen draws with.
#pragma once

namespace tharn {

inline constexpr int kBlue = 1;           // domain outlines
inline constexpr int kLightMagenta = 13;  // outer cursor mark, the out-of-domain message
inline constexpr int kYellow = 14;        // swatch frames, the edit-key heading
inline constexpr int kWhite = 15;         // the resting colour every routine returns to

}  // namespace tharn
