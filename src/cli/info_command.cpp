// tharnwold info FILE [--json]: what a world holds, in numbers and names.
#include <array>
#include <ostream>

#include "cli/command_support.h"
#include "world/map_facts.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// Gives "1 cell" but "0 cells" and "2 cells"; `thing` must be a word that takes a plain s.
std::string Count(int n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

// The id is used directly as an index into AreaNames, so it must be a valid area id.
std::string DomainText(int id) { return std::to_string(id) + " " + AreaNames[id]; }

// Writes the same facts as WriteJson, in the same order, so a fact added to one belongs in the
// other too.
void WritePlain(std::ostream& out, const LoadedWorld& loaded, std::uint64_t size, const MapFacts& facts) {
  out << "file: " << PlainText(loaded.path) << '\n'
      << "kind: " << loaded.kind->label << " (" << loaded.kind->extension << ")\n"
      << "size: " << size << " bytes\n";
  // Terrains and objects get a line for each of the 16 codes, even with no cells; the domains
  // below are left out when they have none.
  for (int t = 0; t < 16; ++t) out << "terrain " << TerrainNames[t] << ": " << Count(facts.terrainCells[t], "cell") << '\n';
  for (int o = 0; o < 16; ++o) out << "object " << ObjectNames[o] << ": " << Count(facts.objectCells[o], "cell") << '\n';
  for (int id = 0; id < kAreaIds; ++id)
    if (const DomainFacts& domain = facts.domains[id]; domain.cells > 0)
      out << "domain " << DomainText(id) << ": " << Count(domain.cells, "cell") << ", "
          << Count(domain.strongholds, "stronghold") << ", " << Count(domain.pieces, "piece") << '\n';
  for (const StrongholdFacts& s : facts.strongholds) {
    // The cell's terrainIndex counts from 1 and the name table from 0, so index 1 reads
    // TerrainNames[0]. The cell's x and y also count from 1, and PanelX and PanelY take that off.
    out << TerrainNames[s.cell.terrainIndex - 1] << " at X " << PanelX(s.x) << " Y " << PanelY(s.y)
        << ", domain " << DomainText(s.cell.areaId) << ": ";
    if (s.records.empty()) out << "no record";
    for (std::size_t i = 0; i < s.records.size(); ++i)
      out << (i ? ", " : "") << s.records[i].table->name << " record " << s.records[i].record;
    out << '\n';
  }
  // The record's column is printed as it stands, without PanelX, unlike a stronghold's x. The
  // int{} makes it print as a number even when it is held in a byte type, which a stream would
  // write as a character.
  for (const StrayRecord& stray : facts.strayRecords)
    out << stray.ref.table->name << " record " << stray.ref.record << ": X " << int{stray.position.column} << " Y "
        << stray.position.PanelY() << " holds no stronghold\n";
  out << "records naming no cell: " << facts.recordsNamingNoCell << '\n';
}

// A record as JSON, with `more` fields before its closing brace.
std::string JsonRecord(const RecordRef& ref, const std::string& more) {
  // `more` goes straight in before the brace, so it must be empty or begin with a comma, as the
  // stray records' ", \"x\": " does.
  return "{\"table\": " + JsonString(ref.table->name) + ", \"record\": " + std::to_string(ref.record) +
         ", \"offset\": " + std::to_string(ref.Offset()) + more + "}";
}

void WriteJson(std::ostream& out, const LoadedWorld& loaded, std::uint64_t size, const MapFacts& facts) {
  out << "{\n  \"file\": " << JsonString(loaded.path) << ",\n  \"kind\": " << JsonString(loaded.kind->id)
      << ",\n  \"size\": " << size << ",\n";
  // WriteJsonList walks a vector and hands each item to the lambda, so the codes 0 to 15 are made
  // into items, and each lambda uses its code to look up the name and the count.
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
  // The ids are gathered first because WriteJsonList puts a comma between all the items it is
  // given; an empty domain has to be dropped before the list is written.
  std::vector<int> domains;
  for (int id = 0; id < kAreaIds; ++id)
    if (facts.domains[id].cells > 0) domains.push_back(id);
  WriteJsonList(out, "domains", domains, [&](int id) {
    return "{\"id\": " + std::to_string(id) + ", \"name\": " + JsonString(AreaNames[id]) +
           ", \"cells\": " + std::to_string(facts.domains[id].cells) +
           ", \"strongholds\": " + std::to_string(facts.domains[id].strongholds) +
           ", \"pieces\": " + std::to_string(facts.domains[id].pieces) + "}";
  });
  WriteJsonList(out, "strongholds", facts.strongholds, [](const StrongholdFacts& s) {
    std::string records;
    // The comma goes in before each record but the first. A stronghold with no record gives an
    // empty array, where the plain text says "no record".
    for (const RecordRef& ref : s.records) records += (records.empty() ? "" : ", ") + JsonRecord(ref, "");
    return "{\"x\": " + std::to_string(PanelX(s.x)) + ", \"y\": " + std::to_string(PanelY(s.y)) +
           ", \"terrain\": " + JsonString(TerrainNames[s.cell.terrainIndex - 1]) +
           ", \"object\": " + JsonString(ObjectNames[s.cell.objectIndex - 1]) +
           ", \"domain\": " + std::to_string(s.cell.areaId) + ", \"records\": [" + records + "]}";
  });
  WriteJsonList(out, "strayRecords", facts.strayRecords, [](const StrayRecord& stray) {
    return JsonRecord(stray.ref, ", \"x\": " + std::to_string(stray.position.column) +
                                     ", \"y\": " + std::to_string(stray.position.PanelY()));
  });
  // Each list ends with "],", so a member must follow the last one for the JSON to be valid. This
  // number is that member, and it closes the object without a comma.
  out << "  \"recordsNamingNoCell\": " << facts.recordsNamingNoCell << "\n}\n";
}

// The facts are taken from the world after loading, so for a map they count the cells as its edits
// left them. A map with a refused cell fails in LoadAnyWorld and shows no facts.
int RunInfo(CommandContext& context, const ParsedArgs& args) {
  LoadedWorld loaded;
  // The operand is there, because ParseArgs refuses the command when FILE is missing.
  if (!LoadAnyWorld(context, args.operands[0], loaded)) return kExitTrouble;
  const MapFacts facts = CheckMap(loaded.world);
  if (args.Has("--json")) {
    WriteJson(context.out, loaded, loaded.size, facts);
  } else {
    WritePlain(context.out, loaded, loaded.size, facts);
  }
  return kExitDone;
}

}  // namespace

// With one required word, no optional ones and no repetition, a second file name is refused as one
// argument too many. The empty last list means that no option here takes a value.
const Subcommand kInfoCommand = {
    {"info", "FILE [--json]",
     "Shows what the world in FILE holds: the file's kind and size, how many cells hold\n"
     "each terrain and each object, the domains with their cells, strongholds and pieces\n"
     "(sets of cells joined side by side), every citadel and keep with the position\n"
     "records that name its cell, and the records whose position names no stronghold.\n"
     "X and Y are those of the editor's status panel; tharnwold check says what is amiss.\n"
     "\n"
     "  --json   the same as one JSON object (its shape is in tharnwold(1))\n",
     {"FILE"}, {"--json"}, {}},
    RunInfo,
};

}  // namespace tharn
