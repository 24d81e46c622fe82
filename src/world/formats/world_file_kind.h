// What a kind of world file is, as data: how its name ends, where the world's
// two blocks lie in it, how much of block 2 a save writes, the lengths a file
// of the kind has, and the check of its header; or, for Tiled's maps, which
// of its formats it is. One piece of code reads and writes every kind; each
// kind is described once, in its own source (sna_format, com_format,
// z80_format, szx_format, tiled/tiled_format), and the registry
// (world_file_kinds.h) lists them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "world/formats/reason.h"
#include "world/world_image.h"

namespace tharn {

// The Spectrum snapshot formats libspectrum reads and writes, by the names the
// glue (spectrum_snapshots.cpp) gives the library.
enum class SnapshotFormat : std::uint8_t { None, Sna, Z80, Szx };

// Tiled's map formats: JSON (.tmj) and XML (.tmx).
enum class MapFormat : std::uint8_t { None, Json, Xml };

// What is wrong with the beginning of `file`, a whole file of the kind;
// Reason{} when nothing is.
using HeaderCheck = Reason (*)(const std::vector<std::uint8_t>& file);

struct WorldFileKind {
  const char* extension;     // ".sna": a name of the kind ends so, in any case
  const char* id;            // "sna": the kind in --json output
  const char* label;         // "48K snapshot": the kind for people
  const char* contentsName;  // ".sna snapshot": what a file is not when it is not one

  const char* templateName;  // copied by a save: the editor's, and the command line's by default; none for a map

  std::size_t blockOneOffset;    // file offset of block 1; block 2 follows it
  std::size_t areaBytesWritten;  // of block 2; the executable keeps the template's 62nd row

  // The lengths a file of the kind has; none: any, as the format's own
  // reading tells.
  std::span<const std::size_t> lengths = {};
  HeaderCheck header = nullptr;  // none: the header says nothing checked
  SnapshotFormat snapshot = SnapshotFormat::None;  // a Spectrum snapshot, which holds a machine's state
  // The machine's memory is kept in a form of its own (.z80, .szx): a file is
  // unpacked through libspectrum into the 48K .sna layout, where the world lies
  // as in a .sna, and a save packs that layout back into a copy of a template.
  bool container = false;
  // A map for Tiled, which carries the world's blocks whole in its properties
  // and shows its cells in tile layers (world/formats/tiled/): read whole by
  // a reader of its own, which gives the world it carries and the cells its
  // layers ask for, and written by the map writer, with no template.
  MapFormat map = MapFormat::None;

  std::size_t BlockTwoOffset() const { return blockOneOffset + kBlockOneBytes; }
  // A file shorter than this cannot be loaded.
  std::size_t LoadNeeds() const { return BlockTwoOffset() + kAreaBytes; }
  // A template shorter than this cannot take the regions a save replaces.
  std::size_t TemplateNeeds() const { return BlockTwoOffset() + areaBytesWritten; }
  // What is wrong with `file` as a template of this kind, or as a file to load,
  // as far as its length and header tell: a packed file is named as packed;
  // a container is judged when it is unpacked.
  Reason TemplateFault(const std::vector<std::uint8_t>& file) const { return ContentsFault(file, TemplateNeeds()); }
  Reason LoadFault(const std::vector<std::uint8_t>& file) const { return ContentsFault(file, LoadNeeds()); }
  Reason ContentsFault(const std::vector<std::uint8_t>& file, std::size_t needs) const;
  // A file of `size` bytes, none of the kind's lengths (which it has): empty,
  // or of a length other than those it names.
  Reason LengthFault(std::uint64_t size) const;
};

}  // namespace tharn
