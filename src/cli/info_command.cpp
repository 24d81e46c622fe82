// tharnwold info FILE [--json]: what a world holds, in numbers and names.
#include <array>
#include <ostream>

#include "cli/command_support.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// The pointer borrows an element of kRecordTables and owns nothing; record counts from 0 to
// table->count - 1.
struct RecordRef {
  const RecordTable* table;
  int record;
};

// x and y count from 1, as CellIndex is given them here; the writers pass them through PanelX and
// PanelY before showing them.
struct StrongholdFacts {
  int x, y;  // cell
  DecodedCell cell;
  std::vector<RecordRef> records;  // those that name its cell
};

// Keeps the whole position, since no StrongholdFacts exists from which the writers could take the
// cell.
struct StrayRecord {
  RecordRef ref;
  RecordPosition position;
};

// GatherFacts fills this once and both writers only read it. The domain arrays are indexed by
// areaId itself, without the - 1 of the terrain and object arrays.
struct WorldFacts {
  std::array<int, 16> terrainCells{};  // by terrain index - 1
  std::array<int, 16> objectCells{};   // by object index - 1
  std::array<int, 64> domainCells{};
  std::array<int, 64> domainStrongholds{};
  std::vector<StrongholdFacts> strongholds;  // row by row from the top
  std::vector<StrayRecord> strays;           // name a cell that holds no stronghold
  int recordsNamingNoCell = 0;
};

// x and y start at 1. One index reads both layers, so the grid byte and the area byte belong to
// the same cell.
DecodedCell CellAt(const WorldImage& world, int x, int y) {
  const int i = CellIndex(x, y);
  return DecodeCell(world.MapGrid[i], world.AreaLayer[i]);
}

// Works in two passes whose order matters: the first lists the strongholds, the second looks up
// each record's cell in that finished list.
WorldFacts GatherFacts(const WorldImage& world) {
  WorldFacts facts;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) {
      const DecodedCell cell = CellAt(world, x, y);
      // Terrain and object indices start at 1, so index 1 is counted in slot 0 and index 16 in
      // slot 15.
      ++facts.terrainCells[cell.terrainIndex - 1];
      ++facts.objectCells[cell.objectIndex - 1];
      ++facts.domainCells[cell.areaId];
      if (IsStronghold(cell.terrainIndex)) {
        ++facts.domainStrongholds[cell.areaId];
        // The record list starts empty and is filled by the second pass; a stronghold that no
        // record names keeps it empty.
        facts.strongholds.push_back({x, y, cell, {}});
      }
    }
  for (const RecordTable& table : kRecordTables)
    for (int record = 0; record < table.count; ++record) {
      const RecordPosition position = PositionOf(world, table, record);
      // Such a record has no usable column and row, so it is counted and left before they are
      // read.
      if (!position.NamesCell()) {
        ++facts.recordsNamingNoCell;
        continue;
      }
      // A record's column counts from 0 but the map's x from 1, while the row already equals y:
      // column 4, row 7 is the cell x 5, y 7.
      const int x = position.column + 1, y = position.row;
      bool named = false;
      // The first pass visits a cell once, so at most one stronghold matches a record; one
      // stronghold may collect several records.
      for (StrongholdFacts& stronghold : facts.strongholds)
        if (stronghold.x == x && stronghold.y == y) {
          stronghold.records.push_back({&table, record});
          named = true;
        }
      if (!named) facts.strays.push_back({{&table, record}, position});
    }
  return facts;
}

// Only 1 takes the singular: "1 cell", but "0 cells" and "2 cells".
std::string Count(int n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

std::string DomainText(int id) { return std::to_string(id) + " " + AreaNames[id]; }

// Writes one fact a line. The path goes through PlainText, so a line break in a file name cannot
// split the first line.
void WritePlain(std::ostream& out, const LoadedWorld& loaded, std::uint64_t size, const WorldFacts& facts) {
  out << "file: " << PlainText(loaded.path) << '\n'
      << "kind: " << loaded.kind->label << " (" << loaded.kind->extension << ")\n"
      << "size: " << size << " bytes\n";
  // All 16 terrains and objects are written, even with 0 cells, while a domain without cells is
  // left out. t is the slot number, which is the terrain index less 1.
  for (int t = 0; t < 16; ++t) out << "terrain " << TerrainNames[t] << ": " << Count(facts.terrainCells[t], "cell") << '\n';
  for (int o = 0; o < 16; ++o) out << "object " << ObjectNames[o] << ": " << Count(facts.objectCells[o], "cell") << '\n';
  for (int id = 0; id < 64; ++id)
    if (facts.domainCells[id] > 0)
      out << "domain " << DomainText(id) << ": " << Count(facts.domainCells[id], "cell") << ", "
          << Count(facts.domainStrongholds[id], "stronghold") << '\n';
  for (const StrongholdFacts& s : facts.strongholds) {
    out << TerrainNames[s.cell.terrainIndex - 1] << " at X " << PanelX(s.x) << " Y " << PanelY(s.y)
        << ", domain " << DomainText(s.cell.areaId) << ": ";
    if (s.records.empty()) out << "no record";
    for (std::size_t i = 0; i < s.records.size(); ++i)
      out << (i ? ", " : "") << s.records[i].table->name << " record " << s.records[i].record;
    out << '\n';
  }
  // int{} makes the stream write the column as a number; a byte-sized type would come out as a
  // character. The column is shown as stored, without the + 1 used for matching.
  for (const StrayRecord& stray : facts.strays)
    out << stray.ref.table->name << " record " << stray.ref.record << ": X " << int{stray.position.column} << " Y "
        << stray.position.PanelY() << " holds no stronghold\n";
  out << "records naming no cell: " << facts.recordsNamingNoCell << '\n';
}

// A record as JSON, with `more` fields before its closing brace.
std::string JsonRecord(const RecordRef& ref, const std::string& more) {
  // `more` is put straight behind the offset's digits, so it must be empty or begin with a comma.
  return "{\"table\": " + JsonString(ref.table->name) + ", \"record\": " + std::to_string(ref.record) +
         ", \"offset\": " + std::to_string(RecordOffset(*ref.table, ref.record)) + more + "}";
}

// Builds the object from top to bottom. recordsNamingNoCell comes last because it is written
// without a comma and with the closing brace, so a new field belongs before it.
void WriteJson(std::ostream& out, const LoadedWorld& loaded, std::uint64_t size, const WorldFacts& facts) {
  out << "{\n  \"file\": " << JsonString(loaded.path) << ",\n  \"kind\": " << JsonString(loaded.kind->id)
      << ",\n  \"size\": " << size << ",\n";
  // The numbers 0 to 15 stand in for items, so that one list writer can reach the names and the
  // counts by the same index.
  std::vector<int> codes(16);
  for (int i = 0; i < 16; ++i) codes[i] = i;
  WriteJsonList(out, "terrains", codes, [&](int t) {
    return "{\"code\": " + std::to_string(t) + ", \"name\": " + JsonString(TerrainNames[t]) +
           ", \"cells\": " + std::to_string(facts.terrainCells[t]) + "}";
  });
  WriteJsonList(out, "objects", codes, [&](int o) {
    return "{\"code\": " + std::to_string(o) + ", \"name\": " + JsonString(ObjectNames[o]) +
           ", \"cells\": " + std::to_string(facts.objectCells[o]) + "}";
  });
  // The ids are picked out beforehand, so the list holds just the domains with at least one cell,
  // as in the plain text.
  std::vector<int> domains;
  for (int id = 0; id < 64; ++id)
    if (facts.domainCells[id] > 0) domains.push_back(id);
  WriteJsonList(out, "domains", domains, [&](int id) {
    return "{\"id\": " + std::to_string(id) + ", \"name\": " + JsonString(AreaNames[id]) +
           ", \"cells\": " + std::to_string(facts.domainCells[id]) +
           ", \"strongholds\": " + std::to_string(facts.domainStrongholds[id]) + "}";
  });
  // The inner record list is joined by hand: the comma goes in front of each record but the first,
  // and no records give "[]".
  WriteJsonList(out, "strongholds", facts.strongholds, [](const StrongholdFacts& s) {
    std::string records;
    for (const RecordRef& ref : s.records) records += (records.empty() ? "" : ", ") + JsonRecord(ref, "");
    return "{\"x\": " + std::to_string(PanelX(s.x)) + ", \"y\": " + std::to_string(PanelY(s.y)) +
           ", \"terrain\": " + JsonString(TerrainNames[s.cell.terrainIndex - 1]) +
           ", \"object\": " + JsonString(ObjectNames[s.cell.objectIndex - 1]) +
           ", \"domain\": " + std::to_string(s.cell.areaId) + ", \"records\": [" + records + "]}";
  });
  WriteJsonList(out, "strayRecords", facts.strays, [](const StrayRecord& stray) {
    return JsonRecord(stray.ref, ", \"x\": " + std::to_string(stray.position.column) +
                                     ", \"y\": " + std::to_string(stray.position.PanelY()));
  });
  out << "  \"recordsNamingNoCell\": " << facts.recordsNamingNoCell << "\n}\n";
}

// Gathers the facts once, before the form is chosen, so both forms report the same numbers. A
// world that does not load ends the command before any output here.
int RunInfo(CommandContext& context, const ParsedArgs& args) {
  LoadedWorld loaded;
  if (!LoadAnyWorld(context, args.operands[0], loaded)) return kExitTrouble;
  const WorldFacts facts = GatherFacts(loaded.world);
  if (args.Has("--json")) {
    WriteJson(context.out, loaded, loaded.size, facts);
  } else {
    WritePlain(context.out, loaded, loaded.size, facts);
  }
  return kExitDone;
}

}  // namespace

// RunInfo reads operands[0] without a check, so it relies on FILE being declared here as an
// operand.
const Subcommand kInfoCommand = {
    {"info", "FILE [--json]",
     "Shows what the world in FILE holds: the file's kind and size, how many cells hold\n"
     "each terrain and each object, the domains with their cells and strongholds, every\n"
     "citadel and keep with the position records that name its cell, and the records\n"
     "whose position names no stronghold. X and Y are those of the editor's status panel.\n"
     "\n"
     "  --json   the same as one JSON object (its shape is in tharnwold(1))\n",
     {"FILE"}, {"--json"}, {}},
    RunInfo,
};

}  // namespace tharn
