// The line right of the status boxes, on status row 2, where the editor's
// messages stand ("OUT OF DOMAIN !!", what a region key kept): at most 16
// characters, blanked by four FieldEraser blits.
#pragma once

#include <cstddef>

namespace tharn {

inline constexpr int kMessageX = 340;
inline constexpr int kMessageClears[] = {340, 375, 410, 440};
inline constexpr std::size_t kMessageColumns = 16;

}  // namespace tharn
