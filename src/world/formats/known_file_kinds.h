// Every kind of world file the program knows, by the extension of its name,
// with the words the command line shows for it. A new format is one more row
// here (and its WorldFileKind); the tables, help texts and refusals that list
// the kinds are made from these rows.
#pragma once

#include <span>
#include <string>

#include "world/formats/world_file_kinds.h"

namespace tharn {

struct KnownKind {
  const char* extension;  // ".sna"
  const char* id;         // "sna": the kind in --json output
  const char* label;      // "48K snapshot": the kind for people
  const WorldFileKind* kind;
};

std::span<const KnownKind> KnownKinds();

// The kind of `name` by its extension, any case; null for none.
const KnownKind* KindOfName(const std::string& name);

// The kinds that `keep` picks, in the registry's order, each as `describe`
// gives it, as a list in words: "a, b and c" with `last` " and ", or "a, b,
// c" with `last` ", ".
std::string KindList(bool (*keep)(const KnownKind&), std::string (*describe)(const KnownKind&), const char* last);
// The same list of the kinds' extensions.
std::string ExtensionList(bool (*keep)(const KnownKind&), const char* last);
inline bool AnyKind(const KnownKind&) { return true; }
// A snapshot format of its own, which needs a library to unpack (.z80, .szx).
inline bool IsContainer(const KnownKind& known) { return known.kind->container != nullptr; }
inline bool IsPlainFile(const KnownKind& known) { return !IsContainer(known); }

// The reason given for a name of no known kind.
std::string UnknownKindReason();

}  // namespace tharn
