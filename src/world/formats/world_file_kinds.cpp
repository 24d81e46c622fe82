/*
 * Looks kinds up and words lists of them from one constant table, so the table's order is both the
 * order of every list and the order in which a name's extension is tried.
 */
#include "world/formats/world_file_kinds.h"

#include <vector>

#include "world/formats/file_name_matching.h"

namespace tharn {

namespace {

// Only addresses are held, so the table is ready before any constructor runs, whichever source
// defines a kind.
const WorldFileKind* const kKnownKinds[] = {&kSnapshotFile, &kGameExecutableFile, &kZ80File, &kSzxFile,
                                            &kTiledJsonFile, &kTiledXmlFile};

std::string Extension(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  // A dot before the last slash belongs to a folder: "v1.2/world" gives "", "v1.2/world.SNA" gives
  // ".SNA".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return name.substr(dot);
}

}  // namespace

std::span<const WorldFileKind* const> KnownKinds() { return kKnownKinds; }

const WorldFileKind* KindOfName(const std::string& name) {
  const std::string extension = Extension(name);
  for (const WorldFileKind* kind : kKnownKinds)
    if (SameIgnoringCase(extension, kind->extension)) return kind;
  return nullptr;
}

std::string KindList(bool (*keep)(const WorldFileKind&), std::string (*describe)(const WorldFileKind&),
                     const char* last) {
  // Gathered first, since the joining below must know which entry is the last.
  std::vector<std::string> kept;
  for (const WorldFileKind* kind : kKnownKinds)
    if (keep(*kind)) kept.push_back(describe(*kind));
  std::string list;
  // Of three, i = 1 gets ", " and i = 2 gets `last`; a single entry stands alone, and none gives
  // "".
  for (std::size_t i = 0; i < kept.size(); ++i) list += (i == 0 ? "" : i + 1 == kept.size() ? last : ", ") + kept[i];
  return list;
}

std::string ExtensionList(bool (*keep)(const WorldFileKind&), const char* last) {
  return KindList(keep, [](const WorldFileKind& kind) { return std::string(kind.extension); }, last);
}

}  // namespace tharn
