// Every kind of world file the program knows, in one registry: the kinds
// found by the extension of a name, and the lists of them that tables, help
// texts and refusals are made from. A new format is a source of its own that
// describes it (as sna_format.cpp does) and one more row here.
#pragma once

#include <span>
#include <string>

#include "world/formats/com_format.h"
#include "world/formats/sna_format.h"
#include "world/formats/szx_format.h"
#include "world/formats/tiled/tiled_format.h"
#include "world/formats/world_file_kind.h"
#include "world/formats/z80_format.h"

namespace tharn {

std::span<const WorldFileKind* const> KnownKinds();

// The kind of `name` by its extension, any case; null for none.
const WorldFileKind* KindOfName(const std::string& name);

// The kinds that `keep` picks, in the registry's order, each as `describe`
// gives it, as a list in words: "a, b and c" with `last` " and ", or "a, b,
// c" with `last` ", ".
std::string KindList(bool (*keep)(const WorldFileKind&), std::string (*describe)(const WorldFileKind&),
                     const char* last);
// The same list of the kinds' extensions.
std::string ExtensionList(bool (*keep)(const WorldFileKind&), const char* last);
inline bool AnyKind(const WorldFileKind&) { return true; }
// A map for Tiled (.tmj, .tmx), which carries a world and asks for cells.
inline bool IsMapKind(const WorldFileKind& kind) { return kind.map != MapFormat::None; }
// The world's blocks lie in the file's bytes: every kind but the maps.
inline bool HoldsBlocks(const WorldFileKind& kind) { return !IsMapKind(kind); }
// A snapshot format of its own, which needs a library to unpack (.z80, .szx).
inline bool IsContainer(const WorldFileKind& kind) { return kind.container; }
// The world's blocks lie in the file as it is (.sna, .com).
inline bool IsPlainFile(const WorldFileKind& kind) { return HoldsBlocks(kind) && !IsContainer(kind); }
// Files of the kind are Spectrum snapshots (.sna, .z80, .szx), which hold a
// machine's state.
inline bool IsSnapshotKind(const WorldFileKind& kind) { return kind.snapshot != SnapshotFormat::None; }

}  // namespace tharn
