/*
 * Converts a layer's gids between numbers and the text of a map file. Base64 decoding runs in
 * stages: the compression name is checked, the text becomes bytes, the bytes are unpacked to
 * exactly four per cell, and those are joined into gids. A stage that fails sets a reason and
 * returns false, so the later ones never see bad data. The encoders take the stages in reverse.
 */
#include "world/formats/tiled/layer_data.h"

#include <zlib.h>
#ifdef THARN_HAVE_ZSTD
#include <zstd.h>
#include <zstd_errors.h>
#endif

#include "world/formats/tiled/base64.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {

namespace {

// zlib's own header, or gzip's, by the window bits inflate and deflate take.
int WindowBits(const std::string& compression) { return compression == "gzip" ? 15 + 16 : 15; }

// Exactly `size` bytes inflated from `packed`, or a reason. One more byte of
// room tells a stream that holds more than a layer.
bool Inflate(const std::vector<std::uint8_t>& packed, const std::string& compression, std::size_t size,
             std::vector<std::uint8_t>& bytes, Reason& reason) {
  // The zeroed struct leaves zalloc, zfree and opaque null, which makes zlib use its own
  // allocator.
  z_stream stream{};
  if (inflateInit2(&stream, WindowBits(compression)) != Z_OK) {
    reason = Reason::Of(Fault::LayerDataNotUnpacked);
    return false;
  }
  bytes.assign(size + 1, 0);
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = bytes.data();
  stream.avail_out = static_cast<uInt>(bytes.size());
  // Z_FINISH asks for the whole stream in one call, so anything but Z_STREAM_END means that the
  // input ended early, is corrupt or had more output than the buffer holds.
  const int status = inflate(&stream, Z_FINISH);
  const std::size_t got = bytes.size() - stream.avail_out;
  inflateEnd(&stream);
  if (status != Z_STREAM_END) {
    // A full buffer, size + 1 bytes, marks the stream as longer than the layer; one that stopped
    // short of that is damaged.
    reason = got > size ? Reason::Of(Fault::LayerDataTooLong) : Reason{.fault = Fault::LayerDataDamaged, .words = compression};
    return false;
  }
  // A complete stream can still be too short: 4000 bytes for a layer of 1024 cells are reported as
  // 1000 cells of 1024.
  if (got != size) {
    reason = Reason::Of(Fault::LayerCellCount, nullptr, got / 4, size / 4);
    return false;
  }
  bytes.resize(size);
  return true;
}

#ifdef THARN_HAVE_ZSTD
// As Inflate, for Zstandard: at most one byte more than the layer is
// unpacked, and a frame that asks for a window of more than 1 MiB (a layer
// needs 16 KiB) is refused before its window is allocated.
bool Unzstd(const std::vector<std::uint8_t>& packed, std::size_t size, std::vector<std::uint8_t>& bytes,
            Reason& reason) {
  ZSTD_DCtx* context = ZSTD_createDCtx();
  if (context == nullptr) {
    reason = Reason::Of(Fault::LayerDataNotUnpacked);
    return false;
  }
  ZSTD_DCtx_setParameter(context, ZSTD_d_windowLogMax, 20);
  bytes.assign(size + 1, 0);
  ZSTD_inBuffer in{packed.data(), packed.size(), 0};
  ZSTD_outBuffer out{bytes.data(), bytes.size(), 0};
  // Starts nonzero so that the loop is entered; ZSTD_decompressStream returns 0 only once a frame
  // is fully decoded and flushed.
  std::size_t status = 1;
  while (status != 0 && out.pos < out.size) {
    const std::size_t before = in.pos + out.pos;
    status = ZSTD_decompressStream(context, &out, &in);
    // A call that neither reads nor writes means the input is cut short; without this test the
    // loop could go on with no progress.
    if (ZSTD_isError(status) || in.pos + out.pos == before) break;
  }
  ZSTD_freeDCtx(context);
  // A window that large is for more than a layer.
  const bool tooLarge = ZSTD_isError(status) && ZSTD_getErrorCode(status) == ZSTD_error_frameParameter_windowTooLarge;
  if (out.pos > size || tooLarge) {
    reason = Reason::Of(Fault::LayerDataTooLong);
    return false;
  }
  if (ZSTD_isError(status) || status != 0 || in.pos != in.size) {
    reason = {.fault = Fault::LayerDataDamaged, .words = "zstd"};
    return false;
  }
  if (out.pos != size) {
    reason = Reason::Of(Fault::LayerCellCount, nullptr, out.pos / 4, size / 4);
    return false;
  }
  bytes.resize(size);
  return true;
}
#endif

bool Known(const std::string& compression) {
  // "zstd" is refused here in a build without libzstd, which keeps it from reaching Inflate in
  // DecodeBase64Gids.
  return compression.empty() || compression == "zlib" || compression == "gzip" ||
         (compression == "zstd" && ZstdLayersAvailable());
}

}  // namespace

#ifdef THARN_HAVE_ZSTD
bool ZstdLayersAvailable() { return true; }
#else
bool ZstdLayersAvailable() { return false; }
#endif

bool DecodeCsvGids(const std::string& text, std::vector<std::uint32_t>& gids, Reason& reason) {
  gids.clear();
  std::uint64_t value = 0;
  bool inNumber = false, wantNumber = true;
  auto fail = [&] {
    reason = Reason::Of(Fault::LayerNotCsv);
    return false;
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (!wantNumber) return fail();
      // The limit is tested after each digit, so value is at most 4294967295 * 10 + 9 before the
      // test and cannot wrap in 64 bits.
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      if (value > 0xFFFFFFFFu) return fail();
      inNumber = true;
    } else if (c == ',') {
      if (!inNumber) return fail();
      gids.push_back(static_cast<std::uint32_t>(value));
      value = 0;
      inNumber = false;
      wantNumber = true;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      // A blank after a digit closes the number: "1 2" fails at the 2, while "1 , 2" passes
      // because the comma sets wantNumber again.
      if (inNumber) wantNumber = false;
    } else {
      return fail();
    }
  }
  // The last number has no comma after it, so it is stored here. Text with no number at all gives
  // an empty list and succeeds.
  if (inNumber) gids.push_back(static_cast<std::uint32_t>(value));
  else if (!gids.empty()) return fail();  // a trailing comma
  return true;
}

bool DecodeBase64Gids(const std::string& text, const std::string& compression, std::size_t count,
                      std::vector<std::uint32_t>& gids, Reason& reason) {
  if (!Known(compression)) {
    reason = {.fault = Fault::LayerCompression, .words = compression};
    return false;
  }
  const auto decoded = DecodeBase64(text);
  if (!decoded) {
    reason = {.fault = Fault::LayerDataDamaged, .words = "base64"};
    return false;
  }
  std::vector<std::uint8_t> bytes;
  if (compression.empty()) {
    bytes = *decoded;
    if (bytes.size() != count * 4) {
      reason = Reason::Of(Fault::LayerCellCount, nullptr, bytes.size() / 4, count);
      return false;
    }
  }
#ifdef THARN_HAVE_ZSTD
  else if (compression == "zstd") {
    if (!Unzstd(*decoded, count * 4, bytes, reason)) return false;
  }
#endif
  else if (!Inflate(*decoded, compression, count * 4, bytes, reason)) {
    return false;
  }
  // Each branch above leaves exactly count * 4 bytes, which keeps the index 4 * i + 3 in range.
  // The lowest byte comes first: 01 02 00 00 gives 0x0201, or 513.
  gids.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    gids[i] = static_cast<std::uint32_t>(bytes[4 * i]) | static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8 |
              static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
  return true;
}

std::string EncodeCsvGids(const std::vector<std::uint32_t>& gids, int columns) {
  std::string text = "\n";
  for (std::size_t i = 0; i < gids.size(); ++i) {
    text += std::to_string(gids[i]);
    if (i + 1 < gids.size()) text += ',';
    // columns is a divisor here and so must not be 0. Gids 1 to 4 in two columns give the lines
    // "1,2," and "3,4", with a comma after every gid but the last.
    if ((i + 1) % static_cast<std::size_t>(columns) == 0) text += '\n';
  }
  return text;
}

std::string EncodeBase64Gids(const std::vector<std::uint32_t>& gids, const std::string& compression) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t gid : gids)
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(gid >> (8 * k)));
  if (compression.empty()) return EncodeBase64(bytes);
#ifdef THARN_HAVE_ZSTD
  if (compression == "zstd") {
    std::vector<std::uint8_t> packed(ZSTD_compressBound(bytes.size()));
    const std::size_t size = ZSTD_compress(packed.data(), packed.size(), bytes.data(), bytes.size(), 19);
    packed.resize(ZSTD_isError(size) ? 0 : size);
    return EncodeBase64(packed);
  }
#endif
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, WindowBits(compression), 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream, and its bound lets the single deflate call below
  // finish without more output room.
  std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = bytes.data();
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(packed.size() - stream.avail_out);
  deflateEnd(&stream);
  return EncodeBase64(packed);
}

}  // namespace tharn
