// The numbers the page script and the program trade: why a file of a folder
// the page opened could not be used, which modifiers a key press had, and
// what a pointer did with which button.
// The page takes them from the program when it starts, so each is written
// here and nowhere else.
#pragma once

#include <string>

namespace tharn {

// What went wrong with a file of the opened folder, as the page answers (0:
// nothing).
enum PageFileError : int {
  kPageNotFound = 1,
  kPageIsFolder = 2,
  kPageNotAFolder = 3,
  kPageAccessDenied = 4,
  kPageDiskFull = 5,
  kPageOther = 6,
};

// The modifiers of a key press as the page sends them, one bit each.
enum WebModifierBits : int {
  kWebShift = 1,
  kWebCtrl = 2,
  kWebAlt = 4,
  kWebAltGraph = 8,
  kWebNumLock = 16,
};

// The pointer's actions and buttons are the host's own (PointerAction,
// PointerButton in platform/host.h).

// Every set by the names the page script gives them, as one JSON object:
// {"fileErrors": {"notFound": 1, ...}, "modifiers": {"shift": 1, ...},
//  "pointerActions": {"press": 0, ...}, "pointerButtons": {"left": 0, ...}}.
std::string PageNumbersJson();

}  // namespace tharn
