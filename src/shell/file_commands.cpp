/*
 * Two constant tables hold the wording and default names for loading and saving each kind of game
 * file, and a lookup finds the table from the kind.
 */
#include "shell/file_commands.h"

namespace tharn {

// clang-format off
const FileCommands kSnapshotCommands = {
  .kind             = &kSnapshotFile,
  .loadInstruction  = "TYPE THE NAME OF FILE (.SNA) TO LOAD. THE DEFAULT NAME IS \"L1.SNA\"",
  .typedExtension   = ".sna",
  .loadDefault      = "l1.sna",
  .saveNotice       = "It needs the original L1.SNA in the current directory",
  .saveInstruction  = "TYPE THE NAME OF SAVED FILE (.SNA). THE DEFAULT NAME IS \"L2.SNA\"",
  .savePromptsName  = true,
  .saveDefault      = "l2.sna",
};

// With no name asked for on saving, saveDefault is the output name each time; it differs from
// loadDefault.
const FileCommands kGameExecutableCommands = {
  .kind             = &kGameExecutableFile,
  .loadInstruction  = "TYPE THE NAME OF .COM FILE TO LOAD. THE DEFAULT NAME IS \"THARNWLD\"",
  .typedExtension   = ".COM",
  .loadDefault      = "THARNWLD.COM",
  .saveNotice       = "It needs the original THARNWLD.COM in the current directory",
  .saveInstruction  = "Press any key...",
  .savePromptsName  = false,
  .saveDefault      = "tharnwlx.com",
};
// clang-format on

const FileCommands* FileCommandsOf(const WorldFileKind& kind) {
  // Kinds are matched by address, so a copy of a kind finds nothing.
  for (const FileCommands* commands : {&kSnapshotCommands, &kGameExecutableCommands})
    if (commands->kind == &kind) return commands;
  return nullptr;
}

}  // namespace tharn
