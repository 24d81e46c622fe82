#include "world/formats/packed_files.h"

#include <algorithm>
#include <string_view>

namespace tharn {

namespace {

struct Packer {
  const char* name;
  std::string_view magic;  // the bytes its files begin with
};

using namespace std::string_view_literals;

// gzip's third byte is its method, always deflate; the longer signatures go
// first where one begins another.
// clang-format off
constexpr Packer kPackers[] = {
  {"gzip",     "\x1F\x8B\x08"sv},
  {"bzip2",    "BZh"sv},
  {"zip",      "PK\x03\x04"sv},
  {"zip",      "PK\x05\x06"sv},
  {"zip",      "PK\x07\x08"sv},
  {"xz",       "\xFD" "7zXZ\x00"sv},
  {"zstd",     "\x28\xB5\x2F\xFD"sv},
  {"7-Zip",    "7z\xBC\xAF\x27\x1C"sv},
  {"RAR",      "Rar!\x1A\x07"sv},
  {"lzip",     "LZIP"sv},
  {"LZ4",      "\x04\x22\x4D\x18"sv},
  {"compress", "\x1F\x9D"sv},
};
// clang-format on

}  // namespace

const char* PackerOf(std::span<const std::uint8_t> file) {
  for (const Packer& packer : kPackers) {
    const std::string_view magic = packer.magic;
    if (file.size() >= magic.size() &&
        std::equal(magic.begin(), magic.end(), file.begin(),
                   [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; }))
      return packer.name;
  }
  return nullptr;
}

}  // namespace tharn
