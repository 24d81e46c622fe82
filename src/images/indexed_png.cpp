#include "images/indexed_png.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "machine/graphics/vga_palette.h"

namespace tharn {

namespace {

// PNG's CRC-32 (ISO 3309) and zlib's Adler-32.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
  for (std::size_t i = 0; i < n; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

std::uint32_t Adler(const std::uint8_t* data, std::size_t n) {
  constexpr std::uint32_t kBase = 65521;
  constexpr std::size_t kRun = 5552;  // the longest run whose weighted sum fits 32 bits
  std::uint64_t a = 1, b = 0;
  while (n > 0) {
    // Over a run, a grows by the bytes' sum and b by run * a and each byte
    // weighted by how many sums it enters: two loops without a chain.
    const std::size_t run = std::min(n, kRun);
    std::uint32_t sum = 0, weighted = 0;
    for (std::size_t i = 0; i < run; ++i) {
      sum += data[i];
      weighted += static_cast<std::uint32_t>(run - i) * data[i];
    }
    b = (b + run * a + weighted) % kBase;
    a = (a + sum) % kBase;
    data += run;
    n -= run;
  }
  return static_cast<std::uint32_t>((b << 16) | a);
}

// Deflate's bits go out from the lowest bit of each byte; its Huffman codes
// from their highest bit, so they are stored reversed.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(std::uint32_t bits, int count) {
    buffer_ |= static_cast<std::uint64_t>(bits) << used_;
    used_ += count;
    while (used_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      used_ -= 8;
    }
  }
  void Flush() {
    if (used_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
    buffer_ = 0;
    used_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int used_ = 0;
};

constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
  std::uint32_t r = 0;
  for (int i = 0; i < length; ++i) r |= ((code >> i) & 1) << (length - 1 - i);
  return r;
}

// The fixed Huffman code of deflate (RFC 1951, 3.2.6).
struct Code {
  std::uint16_t bits;
  std::uint8_t length;
};
constexpr std::array<Code, 288> kLiteralCodes = [] {
  std::array<Code, 288> codes{};
  for (std::uint32_t v = 0; v < 288; ++v) {
    if (v < 144) codes[v] = {static_cast<std::uint16_t>(Reversed(0x30 + v, 8)), 8};
    else if (v < 256) codes[v] = {static_cast<std::uint16_t>(Reversed(0x190 + v - 144, 9)), 9};
    else if (v < 280) codes[v] = {static_cast<std::uint16_t>(Reversed(v - 256, 7)), 7};
    else codes[v] = {static_cast<std::uint16_t>(Reversed(0xC0 + v - 280, 8)), 8};
  }
  return codes;
}();

// Match lengths 3..258 and distances 1..32768: their codes' bases and extra bits.
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                             33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;

// The code of each match length, and of each distance as zlib finds it: by
// the distance itself up to 256, by its bits above the lowest 7 beyond.
constexpr int CodeIndex(const std::uint16_t* bases, int count, int value) {
  int i = 0;
  while (i + 1 < count && bases[i + 1] <= value) ++i;
  return i;
}
constexpr std::array<std::uint8_t, kMaxMatch + 1> kLengthCode = [] {
  std::array<std::uint8_t, kMaxMatch + 1> codes{};
  for (int length = kMinMatch; length <= kMaxMatch; ++length)
    codes[length] = static_cast<std::uint8_t>(CodeIndex(kLengthBase, 29, length));
  return codes;
}();
constexpr std::array<std::uint8_t, 512> kDistanceCode = [] {
  std::array<std::uint8_t, 512> codes{};
  for (int d = 1; d <= 256; ++d) codes[d - 1] = static_cast<std::uint8_t>(CodeIndex(kDistanceBase, 30, d));
  for (int high = 2; high < 256; ++high)
    codes[256 + high] = static_cast<std::uint8_t>(CodeIndex(kDistanceBase, 30, (high << 7) + 1));
  return codes;
}();
int DistanceCode(int distance) {
  return distance <= 256 ? kDistanceCode[distance - 1] : kDistanceCode[256 + ((distance - 1) >> 7)];
}

void PutLiteral(BitWriter& bits, int value) { bits.Put(kLiteralCodes[value].bits, kLiteralCodes[value].length); }

void PutMatch(BitWriter& bits, int length, int distance) {
  const int l = kLengthCode[length];
  PutLiteral(bits, 257 + l);
  bits.Put(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  const int d = DistanceCode(distance);
  bits.Put(Reversed(static_cast<std::uint32_t>(d), 5), 5);
  bits.Put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// How many of the first `most` bytes at `a` and `b` agree, eight at a time.
std::size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t most) {
  std::size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; n + 8 <= most; n += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + n, 8);
      std::memcpy(&y, b + n, 8);
      if (x != y) return n + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
    }
  }
  while (n < most && a[n] == b[n]) ++n;
  return n;
}

// A copy of `length` bytes from `distance` back, in matches of at most 258
// bytes, none shorter than 3.
void PutCopy(BitWriter& bits, std::size_t length, int distance) {
  while (length > 0) {
    std::size_t piece = std::min<std::size_t>(length, kMaxMatch);
    if (length - piece > 0 && length - piece < kMinMatch) piece -= kMinMatch;
    PutMatch(bits, static_cast<int>(piece), distance);
    length -= piece;
  }
}

// One fixed-code block over `data`, rows of `stride` bytes of which every
// `scale`-th is new and the rest copies of the row above. In a new row the
// longest match at one of the `distances` is taken at each byte, greedily;
// where none reaches 3 bytes, a literal.
void Deflate(const std::vector<std::uint8_t>& data, std::size_t stride, std::size_t scale,
             const std::vector<std::size_t>& distances, BitWriter& bits) {
  bits.Put(1 | (1 << 1), 3);  // the last block, fixed codes
  const std::size_t n = data.size();
  std::size_t i = 0;
  while (i < n) {
    if (i % stride == 0 && (i / stride) % scale != 0 && stride >= kMinMatch) {
      PutCopy(bits, stride, static_cast<int>(stride));
      i += stride;
      continue;
    }
    std::size_t best = 0, bestDistance = 0;
    const std::size_t most = std::min<std::size_t>(kMaxMatch, stride - i % stride);  // within the row
    for (const std::size_t d : distances) {
      if (d > i) continue;
      const std::size_t length = MatchLength(data.data() + i - d, data.data() + i, most);
      if (length > best) best = length, bestDistance = d;
      if (best == most) break;
    }
    if (best >= kMinMatch) {
      PutMatch(bits, static_cast<int>(best), static_cast<int>(bestDistance));
      i += best;
    } else {
      PutLiteral(bits, data[i++]);
    }
  }
  PutLiteral(bits, 256);  // end of block
  bits.Flush();
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBigEndian(png, Crc(png.data() + start, png.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<std::uint8_t> EncodeIndexedPng(const std::uint8_t* colours, int width, int height, int scale) {
  std::vector<std::uint8_t> png;
  if (colours == nullptr || width <= 0 || height <= 0 || scale <= 0) return png;
  const std::size_t outWidth = static_cast<std::size_t>(width) * scale;
  const std::size_t outHeight = static_cast<std::size_t>(height) * scale;
  if (outWidth > 0x7FFFFFFF || outHeight > 0x7FFFFFFF) return png;

  // The image data: each row a filter byte (0, none) and two pixels a byte.
  const std::size_t stride = 1 + (outWidth + 1) / 2;
  std::vector<std::uint8_t> raw(stride * outHeight, 0);
  std::vector<std::uint8_t> pixels(2 * (stride - 1), 0);  // one row, a byte a pixel, padded to whole bytes
  for (std::size_t y = 0; y < outHeight; ++y) {
    std::uint8_t* row = raw.data() + y * stride + 1;
    if (y % scale != 0) {
      std::memcpy(row, row - stride, stride - 1);
      continue;
    }
    const std::uint8_t* source = colours + (y / scale) * width;
    // A count instead of a division, and no inner loop a compiler would make
    // into a call per pixel.
    const std::uint8_t* column = source;
    int left = scale;
    for (std::size_t x = 0; x < outWidth; ++x) {
      pixels[x] = *column & 15;
      if (--left == 0) ++column, left = scale;
    }
    for (std::size_t i = 0; i < stride - 1; ++i)
      row[i] = static_cast<std::uint8_t>(pixels[2 * i] << 4 | pixels[2 * i + 1]);
  }
  // Where repeats lie: the byte before, the row above, the same place in the
  // tile (or, at odd scales, two tiles) to the left and in the tile above (tiles are 7 pixels square).
  std::vector<std::size_t> distances = {stride, 1};
  distances.push_back(scale % 2 == 0 ? 7 * static_cast<std::size_t>(scale) / 2 : 7 * static_cast<std::size_t>(scale));
  distances.push_back(7 * static_cast<std::size_t>(scale) * stride);
  distances.erase(std::remove_if(distances.begin(), distances.end(), [](std::size_t d) { return d > kMaxDistance; }),
                  distances.end());

  std::vector<std::uint8_t> zlib = {0x78, 0x01};
  BitWriter bits(zlib);
  Deflate(raw, stride, static_cast<std::size_t>(scale), distances, bits);
  PutBigEndian(zlib, Adler(raw.data(), raw.size()));

  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.assign(kSignature, kSignature + 8);
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(outWidth));
  PutBigEndian(header, static_cast<std::uint32_t>(outHeight));
  header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits a pixel, palette, deflate, no filter choice, no interlace
  PutChunk(png, "IHDR", header);
  std::vector<std::uint8_t> palette;
  for (const std::uint32_t rgb : kVgaPalette)
    palette.insert(palette.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb)});
  PutChunk(png, "PLTE", palette);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace tharn
