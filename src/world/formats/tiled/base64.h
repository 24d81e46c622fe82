// Base64 as Tiled writes layer data and as the map's properties carry the
// world's blocks: the standard alphabet, padded with "=".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tharn {

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// Spaces and line breaks between the characters are skipped, as Tiled's XML
// indents its data; anything else outside the alphabet gives nothing.
std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text);

}  // namespace tharn
