#include "cli/safe_text.h"

#include <cstdint>
#include <cstdio>

namespace tharn {

namespace {

// The length of the valid UTF-8 sequence at `at` and the character it
// encodes; 0 when the byte there begins none (overlong forms, surrogates and
// values past U+10FFFF are none).
std::size_t Utf8Sequence(const std::string& text, std::size_t at, std::uint32_t& character) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t first = byte(at);
  if (first < 0x80) {
    character = first;
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t least = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2, least = 0x80, character = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, least = 0x800, character = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, least = 0x10000, character = first & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    character = character << 6 | (byte(at + i) & 0x3F);
  }
  if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return 0;
  return length;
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
