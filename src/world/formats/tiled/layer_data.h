// A tile layer's cells as Tiled writes them: CSV text, or base64 of the gids
// as 32-bit little-endian numbers, raw or compressed with zlib, gzip or
// Zstandard (the last where the build has libzstd). No stream is unpacked
// past the size of the layer it is for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/formats/reason.h"

namespace tharn {

// The gids of CSV text: numbers parted by commas, with line breaks and
// spaces between them. A reason (one of the Layer... faults, its layer not
// named) when it is not that.
bool DecodeCsvGids(const std::string& text, std::vector<std::uint32_t>& gids, Reason& reason);
// The `count` gids of base64 text; `compression` is "", "zlib", "gzip" or "zstd".
bool DecodeBase64Gids(const std::string& text, const std::string& compression, std::size_t count,
                      std::vector<std::uint32_t>& gids, Reason& reason);

// The other way, for maps of those encodings. CSV text begins with a line
// break and has a row of the map a line, as Tiled lays it out.
std::string EncodeCsvGids(const std::vector<std::uint32_t>& gids, int columns);
std::string EncodeBase64Gids(const std::vector<std::uint32_t>& gids, const std::string& compression);

}  // namespace tharn
