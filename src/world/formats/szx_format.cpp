#include "world/formats/szx_format.h"

#include <cstring>

#include "world/formats/sna_format.h"

namespace tharn {

namespace {

// What the library is never shown: a file too short for the header, or one
// that does not begin as a .szx does.
Reason SzxHeader(const std::vector<std::uint8_t>& file) {
  if (file.size() < kSzxHeaderBytes) return Reason::ShortOfHeader(&kSzxFile, file.size(), kSzxHeaderBytes);
  if (std::memcmp(file.data(), kSzxSignature, kSzxSignatureBytes) != 0)
    return {.fault = Fault::MissingSignature, .kind = &kSzxFile, .words = kSzxSignature};
  return {};
}

}  // namespace

// As a .z80, in the .sna layout it is unpacked into.
// clang-format off
const WorldFileKind kSzxFile = {
  .extension        = ".szx",
  .id               = "szx",
  .label            = "snapshot",
  .contentsName     = ".szx snapshot",
  .templateName     = "l1.szx",
  .blockOneOffset   = kSnaBlockOneOffset,
  .areaBytesWritten = kAreaBytes,
  .header           = SzxHeader,
  .snapshot         = SnapshotFormat::Szx,
  .container        = true,
};
// clang-format on

}  // namespace tharn
