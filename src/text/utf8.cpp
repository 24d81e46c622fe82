/*
 * Converts between UTF-8 bytes and characters, one per call; a reading loop hands the position
 * that one call leaves to the next.
 */
#include "text/utf8.h"

namespace tharn {

// The caller must keep `at` below the text's size, as the lead byte is read unchecked.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t start = at++;
  if (lead < 0x80) return lead;
  // The lead byte says how many continuation bytes follow, and which values
  // are too small for that length (overlong forms).
  std::size_t more = 0;
  char32_t c = 0, least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) more = 1, c = lead & 0x1F, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) more = 2, c = lead & 0x0F, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) more = 3, c = lead & 0x07, least = 0x10000;
  else return std::nullopt;
  // With `start` inside the text the subtraction cannot wrap; two bytes left of a three-byte form
  // give 2 <= 2 and fail.
  if (text.size() - start <= more) return std::nullopt;
  for (std::size_t i = 1; i <= more; ++i) {
    if ((byte(start + i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(start + i) & 0x3F);
  }
  // E0 80 80 passes the bit tests but gives 0, below its least 0x800.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at = start + more + 1;
  return c;
}

void AppendUtf8(char32_t c, std::string& to) {
  const auto put = [&](char32_t bits) { to.push_back(static_cast<char>(bits)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

}  // namespace tharn
