// Code page 437, the character set of the PC the program was written for:
// its keyboard typed these codes, its font drew them, and its file names were
// made of them. The program's own texts, its typed keys and its typed file
// names are such codes; the world outside speaks Unicode. This one table
// stands between the two, for the keyboard back ends, the screen and the
// file names alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tharn {

// The Unicode character that `code` stands for. Codes 1 to 31 and 127 are the
// pictures the PC's font showed for them (smileys, suits, arrows, a house),
// 0 is U+0000 and 255 the no-break space.
char32_t UnicodeOfCp437(std::uint8_t code);

// The code of a Unicode character; nothing when code page 437 lacks it. The
// two directions are each other's inverse over all 256 codes.
std::optional<std::uint8_t> Cp437OfUnicode(char32_t c);

// What typed text gives the program. Text comes as UTF-8 (a window's text
// input, a browser's KeyboardEvent.key, a key script); each character becomes
// its code, and a character the code page lacks is dropped. So is one whose
// code lies below 32: those codes (Enter, Esc, Tab, Ctrl+letters) come from
// keys, never from text, so that no character typed as text acts as a key.
//
// The code of one typed character: nothing unless `utf8` is exactly one
// well-formed character that gives a code.
std::optional<std::uint8_t> TypedCode(std::string_view utf8);
// The codes of all characters of `utf8` that give one, in order.
std::string TypedCodes(std::string_view utf8);

// Text of codes as UTF-8: a typed file name as the system is to see it.
std::string Utf8OfCp437(std::string_view codes);

// UTF-8 as codes, for drawing with the font: a character the code page lacks,
// and every byte of a malformed sequence, becomes `missing`.
std::string Cp437OfUtf8(std::string_view utf8, char missing = '?');

}  // namespace tharn
