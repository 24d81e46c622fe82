#include "world/formats/z80_format.h"

#include <algorithm>
#include <cstring>

#include "world/formats/sna_format.h"
#include "world/formats/szx_format.h"

namespace tharn {

namespace {

// What the library is never shown of the memory: a packed block that ends
// inside a run, which the library reads on past its end (past the file's, for
// the last block), or that unpacks to less than a page, which the library
// copies a whole page out of (an Interface 1 ROM's block does, however short).
// A block cut short by the file's end the library refuses itself.
Reason Z80Blocks(const std::vector<std::uint8_t>& file, std::size_t at) {
  while (file.size() - at >= kZ80BlockHeaderBytes) {
    const std::size_t length = file[at] | file[at + 1] << 8;
    const std::size_t data = at + kZ80BlockHeaderBytes;
    if (length == kZ80UnpackedPage) {
      if (file.size() - data < kSpectrumPageBytes) return {};
      at = data + kSpectrumPageBytes;
      continue;
    }
    if (file.size() - data < length) return {};
    std::size_t unpacked = 0;
    for (std::size_t i = data, end = data + length; i < end;) {
      if (file[i] == kZ80RunMark && i + 1 < end && file[i + 1] == kZ80RunMark) {
        if (end - i < kZ80RunBytes) return {.fault = Fault::BlockEndsInRun, .kind = &kZ80File, .at = at};
        unpacked += file[i + 2];
        i += kZ80RunBytes;
      } else {
        ++unpacked;
        ++i;
      }
    }
    if (unpacked < kSpectrumPageBytes)
      return {.fault = Fault::BlockUnpacksShort, .kind = &kZ80File, .has = unpacked, .needs = kSpectrumPageBytes, .at = at};
    at = data + length;
  }
  return {};
}

// What the library is never shown of the header: a file too short for the first header, a
// .szx under another name, or a longer header cut short or of no version's length.
Reason Z80Header(const std::vector<std::uint8_t>& file) {
  if (file.size() < kZ80FirstHeaderBytes) return Reason::ShortOfHeader(&kZ80File, file.size(), kZ80FirstHeaderBytes);
  if (std::memcmp(file.data(), kSzxSignature, kSzxSignatureBytes) == 0)
    return {.fault = Fault::ForeignSignature, .kind = &kZ80File, .like = &kSzxFile, .words = kSzxSignature};
  if (file[kZ80ProgramCounter] != 0 || file[kZ80ProgramCounter + 1] != 0) return {};
  constexpr std::size_t kLengthEnd = kZ80FirstHeaderBytes + kZ80LengthBytes;
  if (file.size() < kLengthEnd) return Reason::Of(Fault::HeaderCutShort, &kZ80File, file.size(), kLengthEnd);
  const std::size_t more = file[kZ80FirstHeaderBytes] | file[kZ80FirstHeaderBytes + 1] << 8;
  if (std::find(kZ80HeaderLengths.begin(), kZ80HeaderLengths.end(), more) == kZ80HeaderLengths.end())
    return {.fault = Fault::HeaderLength, .kind = &kZ80File, .has = more, .allowed = kZ80HeaderLengths};
  const std::size_t whole = kLengthEnd + more;
  if (file.size() < whole) return Reason::Of(Fault::HeaderCutShortOfWhole, &kZ80File, file.size(), whole);
  return Z80Blocks(file, whole);
}

}  // namespace

// Within the .sna layout it is unpacked into the blocks lie where they lie in
// a .sna, and a save writes all 62 rows of block 2, as the snapshot save does.
// clang-format off
const WorldFileKind kZ80File = {
  .extension        = ".z80",
  .id               = "z80",
  .label            = "snapshot",
  .contentsName     = ".z80 snapshot",
  .templateName     = "l1.z80",
  .blockOneOffset   = kSnaBlockOneOffset,
  .areaBytesWritten = kAreaBytes,
  .header           = Z80Header,
  .snapshot         = SnapshotFormat::Z80,
  .container        = true,
};
// clang-format on

}  // namespace tharn
