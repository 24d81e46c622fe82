// The editor's words about the recovery copy: the question that offers it
// back at start, the line on standard error for what stands in the way of
// keeping it, and what the window's title adds meanwhile.
#pragma once

#include <string>

#include "session/recovery_copy.h"
#include "session/recovery_keeper.h"

namespace tharn {

// "The editor last ran in this folder and ended with edits that were not
// saved (l1.sna, 2026-12-25 14:05). Restore them?"
std::string RecoveryQuestion(const RecoveryCopy& copy);

// "No recovery copy of unsaved edits can be kept: ..." and the like, one
// line without the program's name.
std::string RecoveryNoticeLine(const RecoveryNotice& notice);

// What the title adds while the edits have no recovery copy.
inline constexpr const char* kUnkeptTitleNote = " (no recovery copy)";

}  // namespace tharn
