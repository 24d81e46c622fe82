// The packers a world file may have been put through on its way (a download,
// a mail, a backup), known by the bytes their files begin with: such a file
// is no world file until it is unpacked, and is named for what it is.
#pragma once

#include <cstdint>
#include <span>

namespace tharn {

// The packer whose files begin as `file` does ("gzip"); null for none.
const char* PackerOf(std::span<const std::uint8_t> file);

}  // namespace tharn
