// Key scripts: a line of keys as the test bed types them, into the window or
// into the headless host. Characters stand for themselves; "{{" types "{".
// The script is UTF-8: a character beyond ASCII types its code page 437 code,
// and one that the code page lacks types nothing, as in the window.
// A key without a character is named in braces, with modifiers before it:
// "{Up}", "{PgDn}", "{F9}", "{Esc}", "{Enter}", "{Ctrl+Left}", "{Alt+X}",
// "{Shift+Tab}". "{Break}" is Ctrl+Pause, and "{Close}" asks the window to
// close.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace tharn {

// The events the program sees for a script. False, with `error` naming the
// fault, when the script is malformed.
bool KeyScriptEvents(std::string_view script, std::vector<HostEvent>& events, std::string& error);

}  // namespace tharn
