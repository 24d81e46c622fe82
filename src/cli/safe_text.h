// Names as the command line prints them. A file name is bytes: it need not be
// UTF-8, and it may hold control characters, which would reach the terminal
// as its escape codes. Valid UTF-8 passes unchanged, letters of every script
// included.
#pragma once

#include <string>

namespace tharn {

// For people, on a terminal: every control character (C0, DEL and C1) and
// every byte that is not part of valid UTF-8 becomes \xNN, its value in
// upper-case hexadecimal.
std::string PlainText(const std::string& text);

// A string as a JSON string, quotes included. Control characters are
// escaped as \u00XX (C1 and DEL too, so that nothing reaches a terminal), "
// and \ with a backslash, and every byte that is not part of valid UTF-8
// becomes \ufffd, the replacement character: JSON holds only Unicode.
std::string JsonString(const std::string& text);

}  // namespace tharn
