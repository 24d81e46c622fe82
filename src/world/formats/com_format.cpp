#include "world/formats/com_format.h"

namespace tharn {

// clang-format off
const WorldFileKind kGameExecutableFile = {
  .extension        = ".com",
  .id               = "com",
  .label            = "game executable",
  .contentsName     = ".com game executable",
  .loadInstruction  = "TYPE THE NAME OF .COM FILE TO LOAD. THE DEFAULT NAME IS \"THARNWLD\"",
  .typedExtension   = ".COM",
  .loadDefault      = "THARNWLD.COM",
  .templateName     = "tharnwld.com",
  .saveNotice       = "It needs the original THARNWLD.COM in the current directory",
  .saveInstruction  = "Press any key...",
  .savePromptsName  = false,
  .saveDefault      = "tharnwlx.com",
  .blockOneOffset   = kComBlockOneOffset,
  .areaBytesWritten = kMapCells,    // 61 rows: the 62nd stays the template's
  .lengths          = kComLengths,
};
// clang-format on

}  // namespace tharn
