#include "world/formats/sna_format.h"

#include <algorithm>

namespace tharn {

namespace {

// A file too short for the 48K layout, or whose interrupt mode is none a
// Spectrum has.
Reason SnaHeader(const std::vector<std::uint8_t>& file) {
  if (file.size() < kSnaBytes) return kSnapshotFile.LengthFault(file.size());
  const std::uint8_t mode = file[kSnaInterruptModeByte];
  if (std::find(kSnaInterruptModes.begin(), kSnaInterruptModes.end(), mode) != kSnaInterruptModes.end()) return {};
  return {.fault = Fault::ByteValue,
          .kind = &kSnapshotFile,
          .has = mode,
          .at = kSnaInterruptModeByte,
          .allowed = kSnaInterruptModes,
          .words = "interrupt mode"};
}

}  // namespace

// clang-format off
const WorldFileKind kSnapshotFile = {
  .extension        = ".sna",
  .id               = "sna",
  .label            = "48K snapshot",
  .contentsName     = ".sna snapshot",
  .templateName     = "l1.sna",
  .blockOneOffset   = kSnaBlockOneOffset,
  .areaBytesWritten = kAreaBytes,   // all 62 rows
  .lengths          = kSnaLengths,
  .header           = SnaHeader,
  .snapshot         = SnapshotFormat::Sna,
};
// clang-format on

}  // namespace tharn
