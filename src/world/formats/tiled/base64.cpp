/*
 * Turns bytes into base64 text and back, three bytes to four characters of six bits each. Both
 * directions work on one 24-bit group with the first byte on top. Decoding accepts only whole
 * groups, padded ones included, and gives no partial result on failure.
 */
#include "world/formats/tiled/base64.h"

namespace tharn {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (n > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    // A group of n bytes fills n + 1 characters, the rest being "=": the single byte 0x41 becomes
    // 0x410000 and gives "QQ==".
    for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int filled = 0, padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      // Only the last one or two characters of a group may be padding.
      ++padding;
      // Two characters must come before the first "=", since one carries only six bits: "Q==="
      // stops here with filled 1 and padding 1.
      if (padding > 2 || filled + padding < 3) return std::nullopt;
      group <<= 6;
      ++filled;
    } else {
      const int value = ValueOf(c);
      if (value < 0 || padding > 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(value);
      ++filled;
    }
    if (filled == 4) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      filled = 0;
      if (padding > 0) padding = 3;  // nothing may follow the padded group
    }
  }
  // Characters left over from an unfinished group, as in "QUI", refuse the whole text.
  if (filled != 0) return std::nullopt;
  return bytes;
}

}  // namespace tharn
