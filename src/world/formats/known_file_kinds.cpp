/*
 * Finds a name's kind by its extension in one constant table, and words lists from the same rows,
 * so that lookup and refusal text agree.
 */
#include "world/formats/known_file_kinds.h"

#include <vector>

#include "world/formats/file_name_matching.h"
#include "world/formats/spectrum_snapshots.h"

namespace tharn {

namespace {

// clang-format off
const KnownKind kKnownKinds[] = {
  {".sna", "sna", "48K snapshot",    &kSnapshotFile},
  {".com", "com", "game executable", &kGameExecutableFile},
  {".z80", "z80", "snapshot",        &kZ80File},
  {".szx", "szx", "snapshot",        &kSzxFile},
};
// clang-format on

std::string Extension(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  // A dot before the last slash is a folder's: "my.dir/world" has its dot at 2 and slash at 6, so
  // no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return name.substr(dot);
}

}  // namespace

std::span<const KnownKind> KnownKinds() { return kKnownKinds; }

const KnownKind* KindOfName(const std::string& name) {
  // An empty extension equals no row's, so such a name falls through to null.
  const std::string extension = Extension(name);
  for (const KnownKind& known : kKnownKinds)
    if (SameIgnoringCase(extension, known.extension)) return &known;
  return nullptr;
}

std::string KindList(bool (*keep)(const KnownKind&), std::string (*describe)(const KnownKind&), const char* last) {
  std::vector<std::string> kept;
  for (const KnownKind& known : kKnownKinds)
    if (keep(known)) kept.push_back(describe(known));
  std::string list;
  // Testing the first item before the last leaves a lone item bare; three with " and " give "a, b
  // and c".
  for (std::size_t i = 0; i < kept.size(); ++i) list += (i == 0 ? "" : i + 1 == kept.size() ? last : ", ") + kept[i];
  return list;
}

std::string ExtensionList(bool (*keep)(const KnownKind&), const char* last) {
  // The lambda captures nothing, so it converts to the plain function pointer KindList takes.
  return KindList(keep, [](const KnownKind& known) { return std::string(known.extension); }, last);
}

std::string UnknownKindReason() {
  return "It is not a world file: its name ends in none of " + ExtensionList(AnyKind, " and ") + ".";
}

}  // namespace tharn
