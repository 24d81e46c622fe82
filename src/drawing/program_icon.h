// The program's icon, drawn from the tile art: 16 x 16 pixels of the editor's
// own colours, a brown frame, as the main menu's, around four tiles of the map
// (mountains, a citadel, forest and a lake). The window shows it, and
// make-icons writes it at the sizes desktops ask for.
#pragma once

#include <cstdint>
#include <vector>

namespace tharn {

inline constexpr int kProgramIconSize = 16;

// The colour numbers (0 to 15) of the icon's pixels, row by row.
std::vector<std::uint8_t> DrawProgramIcon();

}  // namespace tharn
