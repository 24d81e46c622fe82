// The layers' cells in each encoding Tiled writes: CSV text, and base64 of
// the gids raw or compressed, each fault found.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifdef THARN_HAVE_TILED
#include "wording/reason_words.h"
#include "world/formats/tiled/layer_data.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {
namespace {

// The layers' encodings, each fault named.
TEST(LayerData, EveryEncodingIsReadAndItsFaultsNamed) {
  const std::vector<std::uint32_t> gids = {1, 2, 0x80000003u, 0xFFFFFFFFu};
  for (const char* compression : {"", "zlib", "gzip", "zstd"}) {
    if (std::string(compression) == "zstd" && !ZstdLayersAvailable()) continue;
    std::vector<std::uint32_t> back;
    Reason reason;
    EXPECT_TRUE(DecodeBase64Gids(EncodeBase64Gids(gids, compression), compression, 4, back, reason)) << ReasonWords(reason);
    EXPECT_EQ(back, gids) << compression;
    EXPECT_FALSE(DecodeBase64Gids(EncodeBase64Gids(gids, compression), compression, 5, back, reason));
    EXPECT_FALSE(DecodeBase64Gids(EncodeBase64Gids(gids, compression), compression, 3, back, reason));
    // 16 MiB of zeros packed in a few KiB unpack no further than the layer.
    const std::string bomb = EncodeBase64Gids(std::vector<std::uint32_t>(4 << 20, 0), compression);
    EXPECT_FALSE(DecodeBase64Gids(bomb, compression, 64 * 61, back, reason));
    EXPECT_EQ(reason.fault, std::string(compression).empty() ? Fault::LayerCellCount : Fault::LayerDataTooLong)
        << compression;
  }
  std::vector<std::uint32_t> back;
  Reason reason;
  EXPECT_TRUE(DecodeCsvGids("\n1,2,\n3, 4\n", back, reason));
  EXPECT_EQ(back, (std::vector<std::uint32_t>{1, 2, 3, 4}));
  for (const char* bad : {"1,,2", "1,2,", "1 2", "1,x", "4294967296", ",1"}) {
    EXPECT_FALSE(DecodeCsvGids(bad, back, reason)) << bad;
  }
  EXPECT_FALSE(DecodeBase64Gids("AAA=A", "", 1, back, reason));
  EXPECT_FALSE(DecodeBase64Gids("eJzLSM3JyQcABiwCFQ==", "zlib", 1, back, reason));  // "hello", 5 bytes
}

}  // namespace
}  // namespace tharn
#endif
