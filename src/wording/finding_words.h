// The words of a finding of the map's check, as `tharnwold check` writes it
// after the cell and its kind, the Tiled map carries it, and the window's
// title shows it while the problems view points at it.
#pragma once

#include <string>

#include "world/map_facts.h"

namespace tharn {

// One sentence: "Keep (Grarg) is named by no stronghold record".
std::string FindingWords(const Finding& finding);

// A cell as the status panel shows it: "X = 39, Y = 19".
std::string PanelCell(int x, int y);

// The cell, the kind and the words: "X = 39, Y = 19: no-record: Keep (Grarg)
// is named by no stronghold record".
std::string FindingLine(const Finding& finding);

// "2 problems, 1 note".
std::string FindingCounts(int problems, int notes);

}  // namespace tharn
