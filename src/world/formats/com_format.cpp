#include "world/formats/com_format.h"

namespace tharn {

// clang-format off
const WorldFileKind kGameExecutableFile = {
  .extension        = ".com",
  .id               = "com",
  .label            = "game executable",
  .contentsName     = ".com game executable",
  .templateName     = "tharnwld.com",
  .blockOneOffset   = kComBlockOneOffset,
  .areaBytesWritten = kMapCells,    // 61 rows: the 62nd stays the template's
  .lengths          = kComLengths,
};
// clang-format on

}  // namespace tharn
