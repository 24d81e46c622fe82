// The words of a reason a file could not be read or written, as the failure
// screen shows it and the command line writes it after the file's name: one
// sentence, the same on both, with a folder's name shortened to fit the
// screen.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/file_service.h"
#include "world/cell_bytes.h"
#include "world/formats/reason.h"
#include "world/world_image.h"

namespace tharn {

// The characters of a line of the failure screen, from x = 5 to the right edge.
inline constexpr std::size_t kScreenColumns = 79;

std::string ReasonWords(const Reason& reason);
inline std::string ReasonWords(const FileStatus& status) { return ReasonWords(Reason::Of(status)); }

// Why the emulators' configuration file was passed over, after its name:
// "That is not a regular file. The default emulators are used."
std::string UnusedConfigWords(const FileStatus& trouble);

// Cell (x, y), which holds `cell`, as the editor's status panel shows it:
// "X = 21, Y = 36 (Plains, Glorim, None)": the terrain, the area, the object.
std::string PanelCell(int x, int y, const DecodedCell& cell);
// The same of the cell (x, y) of `world`.
std::string PanelCell(const WorldImage& world, int x, int y);

// The reason for a file to read that is not in `folder`, which is named with
// as much of its end as lets the line fit in the screen's columns.
std::string NotFoundIn(const std::string& folder);

}  // namespace tharn
