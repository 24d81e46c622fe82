// tharnwold check WORLD... [--json]: what is amiss in each world, as the
// editor's problems view shows it. Exit status 1 when any world has a problem.
#include <ostream>

#include "cli/command_support.h"
#include "wording/finding_words.h"
#include "world/map_facts.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

std::string Field(const char* name, int value) { return ", " + JsonString(name) + ": " + std::to_string(value); }
std::string Field(const char* name, const std::string& text) { return ", " + JsonString(name) + ": " + JsonString(text); }
std::string Field(const char* name, const char* text) { return Field(name, std::string(text)); }
std::string Field(const char* name, bool value) { return ", " + JsonString(name) + ": " + (value ? "true" : "false"); }

std::string JsonRecord(const RecordRef& ref) {
  return "{\"table\": " + JsonString(ref.table->name) + Field("record", ref.record) + Field("offset", ref.Offset()) + "}";
}
std::string JsonRecords(const std::vector<RecordRef>& refs) {
  std::string list;
  for (const RecordRef& ref : refs) list += (list.empty() ? "" : ", ") + JsonRecord(ref);
  return "[" + list + "]";
}

// The cell as the map counts it, 1..64 and 1..61, and what it holds.
std::string JsonCell(int x, int y, const DecodedCell& cell) {
  return "\"x\": " + std::to_string(x) + Field("y", y) + Field("terrain", TerrainNames[cell.terrainIndex - 1]) +
         Field("object", ObjectNames[cell.objectIndex - 1]) + Field("domain", int{cell.areaId});
}

std::string JsonFinding(const Finding& f) {
  std::string json = "{\"kind\": " + JsonString(FindingKindName(f.kind)) + Field("x", f.x) + Field("y", f.y) +
                     Field("domain", int{f.cell.areaId});
  switch (f.kind) {
    case FindingKind::NoRecord: json += Field("protected", f.onProtectedCell); break;
    case FindingKind::StrayMatch: json += Field("protected", f.onProtectedCell) + Field("offset", f.strayOffset); break;
    case FindingKind::NamedTwice:
      json += Field("protected", f.onProtectedCell) + Field("table", f.records.front().table->name) +
              ", \"records\": " + JsonRecords(f.records);
      break;
    case FindingKind::DomainInPieces:
      json += Field("pieces", f.pieces) + Field("apart", static_cast<int>(f.strayCells.size()));
      break;
    case FindingKind::ObjectNoKey:
      json += Field("protected", f.onProtectedCell) + Field("object", f.cell.objectIndex - 1);
      break;
  }
  return json + Field("description", FindingWords(f)) + "}";
}

template <typename Item, typename Describe>
std::string JsonList(const std::vector<Item>& items, Describe describe, const char* indent) {
  std::string list;
  for (const Item& item : items) list += std::string(list.empty() ? "\n" : ",\n") + indent + "  " + describe(item);
  return "[" + list + (items.empty() ? "]" : std::string("\n") + indent + "]");
}

void WriteJson(std::ostream& out, const LoadedWorld& loaded, const MapFacts& facts, const char* indent) {
  const std::string in = std::string(indent) + "  ";
  std::vector<Finding> problems, notes;
  for (const Finding& f : facts.findings) (f.IsProblem() ? problems : notes).push_back(f);
  std::vector<int> codes(16), domains;
  for (int i = 0; i < 16; ++i) codes[i] = i;
  for (int id = 0; id < kAreaIds; ++id)
    if (facts.domains[id].cells > 0) domains.push_back(id);
  const std::string deeper = in + "  ";
  out << "{\n"
      << in << "\"file\": " << JsonString(loaded.path) << ",\n"
      << in << "\"kind\": " << JsonString(loaded.kind->id) << ",\n"
      << in << "\"problems\": " << JsonList(problems, JsonFinding, in.c_str()) << ",\n"
      << in << "\"notes\": " << JsonList(notes, JsonFinding, in.c_str()) << ",\n"
      << in << "\"protected\": "
      << JsonList(facts.protectedCells, [](const ProtectedCellFacts& p) { return "{" + JsonCell(p.x, p.y, p.cell) + "}"; },
                  in.c_str())
      << ",\n"
      << in << "\"strongholds\": "
      << JsonList(facts.strongholds,
                  [](const StrongholdFacts& s) {
                    return "{" + JsonCell(s.x, s.y, s.cell) + Field("protected", s.onProtectedCell) +
                           ", \"records\": " + JsonRecords(s.records) + "}";
                  },
                  in.c_str())
      << ",\n"
      << in << "\"counts\": {\n"
      << deeper << "\"terrains\": "
      << JsonList(codes,
                  [&](int t) {
                    return "{\"code\": " + std::to_string(t) + Field("name", TerrainNames[t]) +
                           Field("cells", facts.terrainCells[t]) + "}";
                  },
                  deeper.c_str())
      << ",\n"
      << deeper << "\"objects\": "
      << JsonList(codes,
                  [&](int o) {
                    return "{\"code\": " + std::to_string(o) + Field("name", ObjectNames[o]) +
                           Field("cells", facts.objectCells[o]) + "}";
                  },
                  deeper.c_str())
      << ",\n"
      << deeper << "\"domains\": "
      << JsonList(domains,
                  [&](int id) {
                    const DomainFacts& d = facts.domains[id];
                    return "{\"id\": " + std::to_string(id) + Field("name", AreaNames[id]) + Field("cells", d.cells) +
                           Field("strongholds", d.strongholds) + Field("pieces", d.pieces) + "}";
                  },
                  deeper.c_str())
      << "\n"
      << in << "}\n"
      << indent << "}";
}

// The problems first, so that what counts against the world stands at the
// top however many notes follow.
void WritePlain(std::ostream& out, const LoadedWorld& loaded, const MapFacts& facts) {
  const std::string file = PlainText(loaded.path);
  for (const bool problems : {true, false})
    for (const Finding& f : facts.findings)
      if (f.IsProblem() == problems)
        out << file << ": " << PanelCell(f.x, f.y) << ": " << FindingKindName(f.kind) << ": " << FindingWords(f)
            << '\n';
  out << file << ": " << FindingCounts(facts.Problems(), facts.Notes()) << '\n';
}

// Every world is checked, a file that does not load named and passed over;
// the worst outcome is the exit status.
int RunCheck(CommandContext& context, const ParsedArgs& args) {
  const bool json = args.Has("--json");
  const bool several = args.operands.size() > 1;
  bool trouble = false, problems = false, first = true;
  if (json && several) context.out << "[";
  for (const std::string& name : args.operands) {
    LoadedWorld loaded;
    if (!LoadAnyWorld(context, name, loaded)) {
      trouble = true;
      continue;
    }
    const MapFacts facts = CheckMap(loaded.world);
    problems = problems || facts.Problems() > 0;
    if (!json) {
      WritePlain(context.out, loaded, facts);
    } else if (several) {
      context.out << (first ? "\n  " : ",\n  ");
      WriteJson(context.out, loaded, facts, "  ");
    } else {
      WriteJson(context.out, loaded, facts, "");
      context.out << '\n';
    }
    first = false;
  }
  if (json && several) context.out << (first ? "]\n" : "\n]\n");
  return trouble ? kExitTrouble : problems ? kExitDiffer : kExitDone;
}

}  // namespace

const Subcommand kCheckCommand = {
    {"check", "WORLD... [--json]",
     "Checks each world for what the editor knows to be amiss, one line a finding,\n"
     "the problems first:\n"
     "\n"
     "  FILE: X = 39, Y = 19: KIND: what it is\n"
     "\n"
     "then one line of counts for the world. X and Y are those of the status panel.\n"
     "Problems, where the moves of G (picking a keep or citadel up and dropping it)\n"
     "would leave the game's records behind:\n"
     "\n"
     "  no-record     no position of G's search for a stronghold record names it\n"
     "                (the search runs from block-1 offset 210 in steps of 4, up to\n"
     "                2010): it moves with no record following\n"
     "  stray-match   no stronghold record names it, but a position of the search\n"
     "                inside the occupant table does: G rewrites those two bytes\n"
     "  named-twice   two stronghold records, or two occupant records, name it: G\n"
     "                moves the first alone\n"
     "\n"
     "Notes, which do not count against a world:\n"
     "\n"
     "  the same three for a keep or citadel on one of the ten protected cells,\n"
     "  which G never moves\n"
     "  domain-in-pieces  a domain whose cells are not all joined side by side (no\n"
     "                corners, no wrap round the edges): its number and pieces\n"
     "  object-no-key an Ice crown or a Moon ring, which no key puts back once a\n"
     "                terrain key has taken it\n"
     "\n"
     "  --json   one JSON object a world (an array for several), with the facts too:\n"
     "           the protected cells, the strongholds with their records, the counts\n"
     "           per terrain, object and domain (its shape is in tharnwold(1))\n"
     "\n"
     "Exit status: 0 no problems, 1 problems, 2 trouble (a file that does not load is\n"
     "named on standard error, and the others are checked).\n",
     {"WORLD"}, {"--json"}, {}, {}, true},
    RunCheck,
};

}  // namespace tharn
