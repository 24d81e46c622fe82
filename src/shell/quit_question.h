// The question a close request asks while the world in memory has edits
// that are not saved: Return quits, Esc keeps editing.
#pragma once

#include "platform/host.h"

namespace tharn {

inline const Confirmation kQuitQuestion{"Unsaved edits",
                                        "The world in memory has edits that are not saved. Quit anyway?", "Quit",
                                        "Keep editing"};

}  // namespace tharn
