/*
 * Converts text between UTF-8 and code page 437 through one table of 256 characters, built and
 * checked at compile time. A code is looked up by index; a character is found by searching the
 * same table backwards, so the two directions cannot disagree. Whole strings go one character at a
 * time, and the functions for typed input also refuse codes below 32, which the plain conversions
 * let through.
 */
#include "text/code_page_437.h"

#include <array>

#include "text/utf8.h"

namespace tharn {

namespace {

// clang-format off
// Sixteen codes a row, from code 0; a row is the characters as they look, so
// the source is UTF-8. Only U+0000 (code 0) and the no-break space (255) are
// written as escapes, since neither can be seen.
constexpr std::u32string_view kRows[16] = {
    {U"\0☺☻♥♦♣♠•◘○◙♂♀♪♫☼", 16},  //   0
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼",          //  16
    U" !\"#$%&'()*+,-./",         //  32
    U"0123456789:;<=>?",          //  48
    U"@ABCDEFGHIJKLMNO",          //  64
    U"PQRSTUVWXYZ[\\]^_",         //  80
    U"`abcdefghijklmno",          //  96
    U"pqrstuvwxyz{|}~⌂",          // 112
    U"ÇüéâäàåçêëèïîìÄÅ",          // 128
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",          // 144
    U"áíóúñÑªº¿⌐¬½¼¡«»",          // 160
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",          // 176
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧",          // 192
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",          // 208
    U"αßΓπΣσµτΦΘΩδ∞φε∩",          // 224
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",     // 240
};
// clang-format on

using UnicodeTable = std::array<char32_t, 256>;

constexpr UnicodeTable BuildUnicodeTable() {
  UnicodeTable table{};
  for (int row = 0; row < 16; ++row) {
    // The compiler evaluates this, so a throw reached here stops the build. Row 0 needs its
    // explicit length, as its leading zero would otherwise end it at once.
    if (kRows[row].size() != 16) throw "a row of the code page holds sixteen characters";
    for (int column = 0; column < 16; ++column) table[row * 16 + column] = kRows[row][column];
  }
  // With no character twice, the reverse search has at most one match, and each code survives a
  // round trip.
  for (int a = 0; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b)
      if (table[a] == table[b]) throw "two codes of the code page stand for one character";
  return table;
}

constexpr UnicodeTable kUnicode = BuildUnicodeTable();

}  // namespace

char32_t UnicodeOfCp437(std::uint8_t code) { return kUnicode[code]; }

std::optional<std::uint8_t> Cp437OfUnicode(char32_t c) {
  // A shortcut for codes equal to their ASCII characters. 127 stays out: that code draws ⌂, so
  // U+007F has none.
  if (c >= 32 && c < 127) return static_cast<std::uint8_t>(c);
  for (int code = 0; code < 256; ++code)
    if (kUnicode[code] == c) return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

namespace {
constexpr std::uint8_t kFirstTypedCode = 32;

std::optional<std::uint8_t> TypedCodeOf(const std::optional<char32_t>& c) {
  const std::optional<std::uint8_t> code = c ? Cp437OfUnicode(*c) : std::nullopt;
  // For example, ☺ is code 1 and is refused, while é is code 130 and passes.
  if (code && *code < kFirstTypedCode) return std::nullopt;
  return code;
}
}  // namespace

std::optional<std::uint8_t> TypedCode(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  std::size_t at = 0;
  const std::optional<char32_t> c = NextUtf8(utf8, at);
  // Bytes left over mean more than one character, which is refused whole rather than cut to its
  // first.
  if (at != utf8.size()) return std::nullopt;
  return TypedCodeOf(c);
}

std::string TypedCodes(std::string_view utf8) {
  std::string codes;
  // NextUtf8 moves `at` forward; what has no typed code is dropped without a substitute.
  for (std::size_t at = 0; at < utf8.size();)
    if (const std::optional<std::uint8_t> code = TypedCodeOf(NextUtf8(utf8, at)))
      codes.push_back(static_cast<char>(*code));
  return codes;
}

std::string Utf8OfCp437(std::string_view codes) {
  std::string utf8;
  utf8.reserve(codes.size());
  for (char code : codes) AppendUtf8(UnicodeOfCp437(static_cast<std::uint8_t>(code)), utf8);
  return utf8;
}

std::string Cp437OfUtf8(std::string_view utf8, char missing) {
  std::string codes;
  codes.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = NextUtf8(utf8, at);
    const std::optional<std::uint8_t> code = c ? Cp437OfUnicode(*c) : std::nullopt;
    // One byte for each character read, so callers can count the result's bytes as screen columns.
    codes.push_back(code ? static_cast<char>(*code) : missing);
  }
  return codes;
}

}  // namespace tharn
