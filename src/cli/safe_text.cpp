/*
 * Turns text of unknown bytes into something printable, for a terminal or as JSON. Both public
 * functions walk the text one UTF-8 sequence at a time, copy what is harmless and escape the rest.
 * They differ in how a bad byte or a control character is written.
 */
#include "cli/safe_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "text/utf8.h"

namespace tharn {

namespace {

// The length of the valid UTF-8 sequence at `at` and the character it
// encodes; 0 when the byte there begins none.
std::size_t Utf8Sequence(const std::string& text, std::size_t at, std::uint32_t& character) {
  std::size_t next = at;
  const std::optional<char32_t> decoded = NextUtf8(text, next);
  if (!decoded) return 0;
  character = *decoded;
  return next - at;
}

bool IsControl(std::uint32_t character) { return character < 0x20 || (character >= 0x7F && character <= 0x9F); }

std::string Escaped(const char* format, unsigned value) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, format, value);
  return escaped;
}

}  // namespace

std::string PlainText(const std::string& text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t character = 0;
    const std::size_t length = Utf8Sequence(text, at, character);
    if (length == 0 || IsControl(character)) {
      // A control character is escaped byte by byte: U+0085 comes out as \xC2\x85. The cast to
      // std::uint8_t stops a negative char from widening to FFFFFFxx.
      for (std::size_t i = 0; i < (length == 0 ? 1 : length); ++i)
        plain += Escaped("\\x%02X", static_cast<std::uint8_t>(text[at + i]));
      at += length == 0 ? 1 : length;
      continue;
    }
    plain.append(text, at, length);
    at += length;
  }
  return plain;
}

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t character = 0;
    const std::size_t length = Utf8Sequence(text, at, character);
    if (length == 0) {
      json += "\\ufffd";
      // Only one byte is passed over, so a valid sequence right after it is still found.
      ++at;
      continue;
    }
    if (character == '"' || character == '\\') {
      json += '\\';
      json += static_cast<char>(character);
    } else if (IsControl(character)) {
      json += Escaped("\\u%04x", character);
    } else {
      json.append(text, at, length);
    }
    at += length;
  }
  return json + "\"";
}

}  // namespace tharn
