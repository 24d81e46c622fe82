// The main menu's file commands, one pair for each kind of game file the
// editor offers (L and S for the snapshot, M and C for the game executable):
// the texts of their screens and the names they take when none is typed, as
// data. Both pairs go through one load and one save (world_files.cpp).
#pragma once

#include "world/formats/world_file_kinds.h"

namespace tharn {

struct FileCommands {
  const WorldFileKind* kind;
  const char* loadInstruction;  // drawn at (5, MaxY - 40) before the prompt
  const char* typedExtension;   // added to a typed name
  const char* loadDefault;      // loaded when nothing is typed
  const char* saveNotice;       // drawn at (5, MaxY - 80)
  const char* saveInstruction;  // drawn at (5, MaxY - 60)
  bool savePromptsName;         // the output is typed; otherwise a key is awaited
  const char* saveDefault;      // written when nothing is typed (or always); the template is the kind's
};

extern const FileCommands kSnapshotCommands;
extern const FileCommands kGameExecutableCommands;

// The commands of files of `kind`; null for a kind the editor has none for.
const FileCommands* FileCommandsOf(const WorldFileKind& kind);

}  // namespace tharn
