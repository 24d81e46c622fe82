/*
 * Gives the two tables their values. Each block 1 offset counts from the start of the file, and
 * block 2's place and both length checks are computed from it, so changing one offset moves them
 * all. For the snapshot, block 2 starts at 10121 + 6098 = 16219 and a load needs 20187 bytes.
 */
#include "world/world_file_kinds.h"

namespace tharn {

// clang-format off
const WorldFileKind kSnapshotFile = {
  .loadInstruction  = "TYPE THE NAME OF FILE (.SNA) TO LOAD. THE DEFAULT NAME IS \"L1.SNA\"",
  .extension        = ".sna",
  .loadDefault      = "l1.sna",
  .templateName     = "l1.sna",
  .saveNotice       = "It needs the original L1.SNA in the current directory",
  .saveInstruction  = "TYPE THE NAME OF SAVED FILE (.SNA). THE DEFAULT NAME IS \"L2.SNA\"",
  .savePromptsName  = true,
  .saveDefault      = "l2.sna",
  .blockOneOffset   = 10121,
  .areaBytesWritten = kAreaBytes,   // all 62 rows
};

// Block 2 starts at 24534 + 6098 = 30632. A load reads up to 34600, but a save replaces bytes only
// up to 34536.
const WorldFileKind kGameExecutableFile = {
  .loadInstruction  = "TYPE THE NAME OF .COM FILE TO LOAD. THE DEFAULT NAME IS \"THARNWLD\"",
  .extension        = ".COM",
  .loadDefault      = "THARNWLD.COM",
  .templateName     = "tharnwld.com",
  .saveNotice       = "It needs the original THARNWLD.COM in the current directory",
  .saveInstruction  = "Press any key...",
  .savePromptsName  = false,
  .saveDefault      = "tharnwlx.com",
  .blockOneOffset   = 24534,
  .areaBytesWritten = kMapCells,    // 61 rows: the 62nd stays the template's
};
// clang-format on

}  // namespace tharn
