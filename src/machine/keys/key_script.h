// Key scripts: a line of keys as the test bed types them, into the window or
// into the headless host. Characters stand for themselves; "{{" types "{".
// The script is UTF-8: a character beyond ASCII types its code page 437 code,
// and one that the code page lacks types nothing, as in the window.
// A key without a character is named in braces, with modifiers before it:
// "{Up}", "{PgDn}", "{F9}", "{Esc}", "{Enter}", "{Ctrl+Left}", "{Alt+X}",
// "{Shift+Tab}". "{Break}" is Ctrl+Pause, and "{Close}" asks the window to
// close.
//
// The pointer, in screen pixels (0..639 x 0..479), with a button "L" (left,
// when none is named), "R" (right), "Shift+L" or "Ctrl+L":
//   "{Press R 10,20}"  the button goes down at (10, 20)
//   "{Move 17,20}"     the pointer moves there, the button still down
//   "{Release R}"      the button comes up where the pointer is
//                      ("{Release R 17,20}": there)
//   "{Click 100,200}"  a press and a release at one place
//   "{Drag R 10,20 17,20 24,27}"  a press at the first place, a move to
//                      each of the others, a release at the last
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
