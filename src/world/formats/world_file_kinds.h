// The two kinds of game file that hold a world, the snapshot and the game
// executable, as data: where the blocks lie, how much of block 2 a save
// writes, the names and the screen texts. One piece of code serves both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_image.h"

namespace tharn {

// A snapshot format that keeps the machine's memory in a form of its own
// (.z80, .szx). Its files are unpacked into the 48K .SNA layout, where the
// world lies as in a snapshot; a save packs that layout back into a copy of a
// template of the format. Both give a reason in the failure screen's words
// when they cannot.
struct SnapshotContainer {
  bool (*unpack)(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& sna, std::string& reason);
  bool (*pack)(const std::vector<std::uint8_t>& templateFile, const std::vector<std::uint8_t>& sna,
               std::vector<std::uint8_t>& file, std::string& reason);
};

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
  const SnapshotContainer* container = nullptr;  // none: the blocks lie in the file itself
  // What a template must be, by its contents, for a kind without a container
  // (a container's own reading tells): its name in the reasons and the
  // lengths a file of the kind has (0: unused).
  const char* contentsName = nullptr;             // ".sna snapshot"
  std::array<std::size_t, 3> templateLengths{};
  std::string (*headerRefusal)(const std::vector<std::uint8_t>& file) = nullptr;  // what is wrong, "" for nothing

  std::size_t BlockTwoOffset() const { return blockOneOffset + kBlockOneBytes; }
  // A file shorter than this cannot be loaded.
  std::size_t LoadNeeds() const { return BlockTwoOffset() + kAreaBytes; }
  // A template shorter than this cannot take the regions a save replaces.
  std::size_t TemplateNeeds() const { return BlockTwoOffset() + areaBytesWritten; }
  // Why `file` cannot be a template of this kind ("It is not a .sna
  // snapshot: ..."), or "" when it can, as far as its length and header
  // tell; a container's template is judged when it is unpacked.
  std::string TemplateRefusal(const std::vector<std::uint8_t>& file) const;
};

extern const WorldFileKind kSnapshotFile;
extern const WorldFileKind kGameExecutableFile;

}  // namespace tharn
