// The two kinds of game file that hold a world, the snapshot and the game
// executable, as data: where the blocks lie, how much of block 2 a save
// writes, the names and the screen texts. One piece of code serves both.
#pragma once

#include <cstddef>

#include "world/world_image.h"

namespace tharn {

struct WorldFileKind {
  const char* loadInstruction;  // drawn at (5, MaxY - 40) before the prompt
  const char* extension;        // added to a typed name
  const char* loadDefault;      // loaded when nothing is typed
  const char* templateName;     // copied by a save
  const char* saveNotice;       // drawn at (5, MaxY - 80)
  const char* saveInstruction;  // drawn at (5, MaxY - 60)
  bool savePromptsName;         // the output is typed; otherwise a key is awaited
  const char* saveDefault;      // written when nothing is typed (or always)
  std::size_t blockOneOffset;   // file offset of block 1; block 2 follows it
  std::size_t areaBytesWritten;  // of block 2; the executable keeps the template's 62nd row

  std::size_t BlockTwoOffset() const { return blockOneOffset + kBlockOneBytes; }
  // A file shorter than this cannot be loaded.
  std::size_t LoadNeeds() const { return BlockTwoOffset() + kAreaBytes; }
  // A template shorter than this cannot take the regions a save replaces.
  std::size_t TemplateNeeds() const { return BlockTwoOffset() + areaBytesWritten; }
};

extern const WorldFileKind kSnapshotFile;
extern const WorldFileKind kGameExecutableFile;

}  // namespace tharn
