// UTF-8, the encoding of the text the program meets outside itself: what the
// window's text input and the browser type, key scripts, and the names of
// files on POSIX systems and on the command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tharn {

// The character that starts at `at` in `text`, with `at` moved past it.
// Nothing for a malformed sequence (a stray or missing continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF); `at` then moves past
// its first byte alone, so that a reader can go on.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& at);

// Appends the UTF-8 of `c`, a character up to U+10FFFF.
void AppendUtf8(char32_t c, std::string& to);

}  // namespace tharn
