// tharnwold diff A B [--json | --stat | --quiet]: what differs between the
// worlds of two files.
#include <algorithm>
#include <ostream>

#include "cli/command_support.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// One changed cell, in map coordinates counted from 1. It holds both decoded cells whole, so the
// same type serves the cells list and the domains list, each printing its own part.
struct CellChange {
  int x, y;
  DecodedCell before, after;
};

// The table points at an entry of kRecordTables and is not owned.
struct RecordChange {
  const RecordTable* table;
  int record;
  RecordPosition before, after;
};

struct WorldChanges {
  std::vector<CellChange> cells;    // terrain or object changed
  std::vector<CellChange> domains;  // AreaId changed
  std::vector<RecordChange> records;
  int otherBlockOneBytes = 0;  // of block 1 before the map, outside the positions
  int areaHighBits = 0;        // area bytes of the map whose bits 6 and 7 changed
  int hiddenRowBytes = 0;      // of the 62nd row of the area layer

  // The exit status rests on this test: a kind of change added to the struct but not here would
  // leave differing worlds reported as the same.
  bool Same() const {
    return cells.empty() && domains.empty() && records.empty() && otherBlockOneBytes == 0 && areaHighBits == 0 &&
           hiddenRowBytes == 0;
  }
};

// Walks the visible map, the hidden area row and then block 1. Changes with a cell or a record to
// name are listed; the others are only counted.
WorldChanges Compare(const WorldImage& a, const WorldImage& b) {
  WorldChanges changes;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      // The same index serves both layers and counts from 1, which is why the hidden row below
      // starts at kMapCells + 1.
      const int i = CellIndex(x, y);
      const CellChange change{x, y, DecodeCell(a.MapGrid[i], a.AreaLayer[i]), DecodeCell(b.MapGrid[i], b.AreaLayer[i])};
      // The three tests are independent: a cell whose terrain and domain both changed goes into
      // both lists.
      if (a.MapGrid[i] != b.MapGrid[i]) changes.cells.push_back(change);
      if (change.before.areaId != change.after.areaId) changes.domains.push_back(change);
      if ((a.AreaLayer[i] & ~kAreaIdBits) != (b.AreaLayer[i] & ~kAreaIdBits)) ++changes.areaHighBits;
    }
  // Each comparison adds 0 or 1, so this counts the differing bytes.
  for (int i = kMapCells + 1; i <= kAreaBytes; ++i) changes.hiddenRowBytes += a.AreaLayer[i] != b.AreaLayer[i];

  // Block 1 before the map: the positions of the records one by one, the rest counted.
  std::vector<bool> position(kMapRegionOffset, false);
  // A position takes two bytes. Both are marked even when unchanged, and for every table before
  // the count below, so that no position byte is counted as an other byte.
  for (const RecordTable& table : kRecordTables)
    for (int record = 0; record < table.count; ++record) {
      const int offset = RecordOffset(table, record);
      position[offset] = position[offset + 1] = true;
      const RecordPosition before = PositionOf(a, table, record), after = PositionOf(b, table, record);
      if (!(before == after)) changes.records.push_back({&table, record, before, after});
    }
  // Offsets count from 0 but RecordBlock from 1, so offset 0 is RecordBlock[1].
  for (int offset = 0; offset < kMapRegionOffset; ++offset)
    changes.otherBlockOneBytes += !position[offset] && a.RecordBlock[offset + 1] != b.RecordBlock[offset + 1];
  return changes;
}

// Cell coordinates are shifted to the panel's, so map cell (1, 1) reads "X 0 Y 0".
std::string CellText(const CellChange& c) {
  return "cell X " + std::to_string(PanelX(c.x)) + " Y " + std::to_string(PanelY(c.y)) + ": ";
}

// Unlike a cell, a record's column is printed as it stands; only its row is converted.
std::string PositionText(const RecordPosition& p) {
  return "X " + std::to_string(p.column) + " Y " + std::to_string(p.PanelY());
}

// Cells first, then domains, records and the counts that are not zero; for worlds that are the
// same nothing is written.
void WritePlain(std::ostream& out, const WorldChanges& changes) {
  for (const CellChange& c : changes.cells) {
    out << CellText(c);
    // Terrain and object indexes count from 1 and their name tables from 0, so index 1 is
    // TerrainNames[0]. AreaNames is indexed by the id itself.
    if (c.before.terrainIndex != c.after.terrainIndex)
      out << "terrain " << TerrainNames[c.before.terrainIndex - 1] << " -> " << TerrainNames[c.after.terrainIndex - 1];
    if (c.before.terrainIndex != c.after.terrainIndex && c.before.objectIndex != c.after.objectIndex) out << ", ";
    if (c.before.objectIndex != c.after.objectIndex)
      out << "object " << ObjectNames[c.before.objectIndex - 1] << " -> " << ObjectNames[c.after.objectIndex - 1];
    out << '\n';
  }
  // int{} makes the id print as a number even if its type is a character type.
  for (const CellChange& c : changes.domains)
    out << CellText(c) << "domain " << int{c.before.areaId} << ' ' << AreaNames[c.before.areaId] << " -> "
        << int{c.after.areaId} << ' ' << AreaNames[c.after.areaId] << '\n';
  for (const RecordChange& r : changes.records)
    out << r.table->name << " record " << r.record << ": " << PositionText(r.before) << " -> " << PositionText(r.after)
        << '\n';
  if (changes.otherBlockOneBytes) out << "other bytes of block 1 changed: " << changes.otherBlockOneBytes << '\n';
  if (changes.areaHighBits) out << "area bytes with other high bits: " << changes.areaHighBits << '\n';
  if (changes.hiddenRowBytes) out << "bytes of the 62nd area row changed: " << changes.hiddenRowBytes << '\n';
}

// One line: how many cells and records differ, and the counted bytes when
// there are any, so that a world that differs only there does not read "0, 0".
// The counts are a list, and the verb is the list's: "1 cell, 0 records differ".
void WriteStat(std::ostream& out, const WorldChanges& changes) {
  // One flag per cell, so a cell in both lists counts once: 5 cell changes and 3 domain changes
  // with 2 cells in common make 6 cells.
  std::vector<bool> changed(kMapCells + 1, false);
  for (const std::vector<CellChange>* list : {&changes.cells, &changes.domains})
    for (const CellChange& c : *list) changed[CellIndex(c.x, c.y)] = true;
  const auto cells = std::count(changed.begin(), changed.end(), true);
  out << cells << (cells == 1 ? " cell, " : " cells, ") << changes.records.size()
      << (changes.records.size() == 1 ? " record" : " records");
  // The three counts are summed: 2 in block 1, none in the high bits and 1 in the hidden row print
  // as "3 other bytes".
  const int bytes = changes.otherBlockOneBytes + changes.areaHighBits + changes.hiddenRowBytes;
  if (bytes) out << ", " << bytes << (bytes == 1 ? " other byte" : " other bytes");
  out << " differ\n";
}

std::string JsonCell(const DecodedCell& c) {
  return "{\"terrain\": " + JsonString(TerrainNames[c.terrainIndex - 1]) +
         ", \"object\": " + JsonString(ObjectNames[c.objectIndex - 1]) + "}";
}
std::string JsonDomain(const DecodedCell& c) {
  return "{\"id\": " + std::to_string(c.areaId) + ", \"name\": " + JsonString(AreaNames[c.areaId]) + "}";
}
std::string JsonPosition(const RecordPosition& p) {
  return "{\"x\": " + std::to_string(p.column) + ", \"y\": " + std::to_string(p.PanelY()) + "}";
}

// Unlike the plain form, this writes a whole object even when nothing differs, with "same" true
// and empty lists.
void WriteJson(std::ostream& out, const std::string& a, const std::string& b, const WorldChanges& changes) {
  out << "{\n  \"a\": " << JsonString(a) << ",\n  \"b\": " << JsonString(b)
      << ",\n  \"same\": " << (changes.Same() ? "true" : "false") << ",\n";
  // Leaves its object open, so each caller adds its members and the closing brace.
  auto at = [](const CellChange& c) {
    return "{\"x\": " + std::to_string(PanelX(c.x)) + ", \"y\": " + std::to_string(PanelY(c.y));
  };
  WriteJsonList(out, "cells", changes.cells, [&](const CellChange& c) {
    return at(c) + ", \"before\": " + JsonCell(c.before) + ", \"after\": " + JsonCell(c.after) + "}";
  });
  WriteJsonList(out, "domains", changes.domains, [&](const CellChange& c) {
    return at(c) + ", \"before\": " + JsonDomain(c.before) + ", \"after\": " + JsonDomain(c.after) + "}";
  });
  // The offset given is the one Compare marks, counted from 0 at the start of block 1.
  WriteJsonList(out, "records", changes.records, [](const RecordChange& r) {
    return "{\"table\": " + JsonString(r.table->name) + ", \"record\": " + std::to_string(r.record) +
           ", \"offset\": " + std::to_string(RecordOffset(*r.table, r.record)) +
           ", \"before\": " + JsonPosition(r.before) + ", \"after\": " + JsonPosition(r.after) + "}";
  });
  // WriteJsonList ends each list with a comma, so some member must follow the last list; these
  // counts do, and close the object.
  out << "  \"otherBlockOneBytes\": " << changes.otherBlockOneBytes << ",\n  \"areaHighBits\": " << changes.areaHighBits
      << ",\n  \"hiddenRowBytes\": " << changes.hiddenRowBytes << "\n}\n";
}

int RunDiff(CommandContext& context, const ParsedArgs& args) {
  LoadedWorld a, b;
  // B is loaded only if A was, so a failed load writes one error line. It returns 2, never the 1
  // that means different.
  if (!LoadAnyWorld(context, args.operands[0], a) || !LoadAnyWorld(context, args.operands[1], b)) return kExitTrouble;
  const WorldChanges changes = Compare(a.world, b.world);
  // Counts the output options given; more than one is refused before any result is printed.
  const int chosen = args.Has("--json") + args.Has("--stat") + args.Has("--quiet");
  if (chosen > 1) return Trouble(context.err, "diff", "--json, --stat and --quiet exclude each other");
  if (args.Has("--quiet")) {
    // The exit code says it.
  } else if (args.Has("--stat")) {
    WriteStat(context.out, changes);
  } else if (args.Has("--json")) {
    WriteJson(context.out, a.path, b.path, changes);
  } else {
    WritePlain(context.out, changes);
  }
  // The status is the same for every output form, which is what lets --quiet print nothing.
  return changes.Same() ? kExitDone : kExitDiffer;
}

}  // namespace

// The flags listed here must be spelled as RunDiff asks for them. The empty list after them means
// that no option takes a value.
const Subcommand kDiffCommand = {
    {"diff", "A B [--json | --stat | --quiet]",
     "Compares the worlds of two files of any kinds. Lists each cell whose terrain or\n"
     "object changed and each cell whose domain changed (before -> after, with names),\n"
     "and each position record whose position changed; the other bytes of block 1,\n"
     "the other bits of the area bytes and the bytes of the hidden 62nd area row are\n"
     "counted. Prints nothing when the worlds are the same.\n"
     "\n"
     "  --json    the same as one JSON object (its shape is in tharnwold(1))\n"
     "  --stat    one line instead: \"12 cells, 3 records differ\" (with the\n"
     "            counted bytes when any differ)\n"
     "  --quiet   nothing: the exit status alone tells\n"
     "\n"
     "Exit status: 0 the same, 1 different, 2 trouble.\n",
     {"A", "B"}, {"--json", "--stat", "--quiet"}, {}},
    RunDiff,
};

}  // namespace tharn
