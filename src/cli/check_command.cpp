// tharnwold check WORLD... [--json]: what is amiss in each world, as the
// editor's problems view shows it. Exit status 1 when any world has a problem.
#include <ostream>

#include "cli/command_support.h"
#include "wording/finding_words.h"
#include "world/map_facts.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// Each piece appended in turn: GCC 12 at -O3 takes a literal + a string
// for an overlapping copy.
std::string Field(const char* name, const std::string& json) {
  // The comma comes first, so a field can follow an opened object but can't open one: Field("y",
  // 19) gives , "y": 19 and the first key of an object is written by hand. The value goes in as it
  // stands and must already be JSON; plain text belongs in TextField.
  std::string field = ", ";
  field += JsonString(name);
  field += ": ";
  field += json;
  return field;
}
std::string Field(const char* name, int value) { return Field(name, std::to_string(value)); }
// The explicit std::string keeps this from calling itself without end: a bare const char* converts
// to bool by a standard conversion, which overload resolution prefers to building a std::string. A
// caller passing a string literal would likewise get true in place of its text.
std::string Field(const char* name, bool value) { return Field(name, std::string(value ? "true" : "false")); }
std::string TextField(const char* name, const std::string& text) { return Field(name, JsonString(text)); }

std::string JsonRecord(const RecordRef& ref) {
  std::string json = "{\"table\": ";
  json += JsonString(ref.table->name);
  json += Field("record", ref.record);
  json += Field("offset", ref.Offset());
  return json + "}";
}
std::string JsonRecords(const std::vector<RecordRef>& refs) {
  std::string list = "[";
  for (const RecordRef& ref : refs) list += (list.size() > 1 ? ", " : "") + JsonRecord(ref);
  return list + "]";
}

// The cell as the map counts it, 1..64 and 1..61, and what it holds; the
// object is left open for more fields.
std::string JsonCell(int x, int y, const DecodedCell& cell) {
  // The cell's indices count from 1 and the name tables from 0, so terrainIndex 1 reads
  // TerrainNames[0]. Both indices must be at least 1, as 0 would read before the table.
  std::string json = "{\"x\": ";
  json += std::to_string(x);
  json += Field("y", y);
  json += TextField("terrain", TerrainNames[cell.terrainIndex - 1]);
  json += TextField("object", ObjectNames[cell.objectIndex - 1]);
  json += Field("domain", int{cell.areaId});
  return json;
}

std::string JsonFinding(const Finding& f) {
  std::string json = "{\"kind\": ";
  json += JsonString(FindingKindName(f.kind));
  json += Field("x", f.x);
  json += Field("y", f.y);
  json += Field("domain", int{f.cell.areaId});
  // A finding about a domain in pieces has no "protected" key, so a reader of the JSON must take
  // that key as optional.
  if (f.kind != FindingKind::DomainInPieces) json += Field("protected", f.onProtectedCell);
  switch (f.kind) {
    case FindingKind::NoRecord: break;
    case FindingKind::StrayMatch: json += Field("offset", f.strayOffset); break;
    case FindingKind::NamedTwice:
      json += TextField("table", f.records.front().table->name);
      json += Field("records", JsonRecords(f.records));
      break;
    case FindingKind::DomainInPieces:
      json += Field("pieces", f.pieces);
      json += Field("apart", static_cast<int>(f.strayCells.size()));
      break;
    // One less than the index, which makes it the same number as the "code" in the counts of
    // objects: index 1 is code 0, ObjectNames[0].
    case FindingKind::ObjectNoKey: json += Field("object", f.cell.objectIndex - 1); break;
  }
  json += TextField("description", FindingWords(f));
  return json + "}";
}

// Each item goes on a line of its own, two spaces deeper than indent, and the closing bracket
// returns to indent: with an indent of two, the items stand at four and the bracket at two. An
// empty list stays [] on one line. The opening bracket isn't indented, as the caller has already
// written the key before it.
template <typename Item, typename Describe>
std::string JsonList(const std::vector<Item>& items, Describe describe, const std::string& indent) {
  std::string list = "[";
  for (const Item& item : items) {
    list += list.size() > 1 ? ",\n" : "\n";
    list += indent;
    list += "  ";
    list += describe(item);
  }
  if (!items.empty()) list += std::string("\n").append(indent);
  return list + "]";
}

// `{"code": 3, "name": "Henge"`, left open.
std::string JsonCount(const char* key, int number, const char* name) {
  std::string json = "{";
  json += JsonString(key);
  json += ": ";
  json += std::to_string(number);
  return json + TextField("name", name);
}

// No newline follows the last brace and the first brace isn't indented, because in an array
// RunCheck writes the comma, line break and indent before each world; for a single world it adds
// the newline itself.
void WriteJson(std::ostream& out, const LoadedWorld& loaded, const MapFacts& facts, const char* indent) {
  const std::string in = std::string(indent) + "  ";
  std::vector<Finding> problems, notes;
  for (const Finding& f : facts.findings) (f.IsProblem() ? problems : notes).push_back(f);
  // All 16 codes are listed, with 0 cells where the map has none, so terrains and objects can be
  // looked up by position. A domain without cells is left out, so domains must be looked up by id.
  std::vector<int> codes(16), domains;
  for (int i = 0; i < 16; ++i) codes[i] = i;
  for (int id = 0; id < kAreaIds; ++id)
    if (facts.domains[id].cells > 0) domains.push_back(id);
  const std::string deeper = in + "  ";
  out << "{\n"
      << in << "\"file\": " << JsonString(loaded.path) << ",\n"
      << in << "\"kind\": " << JsonString(loaded.kind->id) << ",\n"
      << in << "\"problems\": " << JsonList(problems, JsonFinding, in) << ",\n"
      << in << "\"notes\": " << JsonList(notes, JsonFinding, in) << ",\n"
      << in << "\"protected\": "
      << JsonList(facts.protectedCells, [](const ProtectedCellFacts& p) { return JsonCell(p.x, p.y, p.cell) + "}"; }, in)
      << ",\n"
      << in << "\"strongholds\": "
      << JsonList(facts.strongholds,
                  [](const StrongholdFacts& s) {
                    return JsonCell(s.x, s.y, s.cell) + Field("protected", s.onProtectedCell) +
                           Field("records", JsonRecords(s.records)) + "}";
                  },
                  in)
      << ",\n"
      << in << "\"counts\": {\n"
      << deeper << "\"terrains\": "
      << JsonList(codes,
                  [&](int t) { return JsonCount("code", t, TerrainNames[t]) + Field("cells", facts.terrainCells[t]) + "}"; },
                  deeper)
      << ",\n"
      << deeper << "\"objects\": "
      << JsonList(codes,
                  [&](int o) { return JsonCount("code", o, ObjectNames[o]) + Field("cells", facts.objectCells[o]) + "}"; },
                  deeper)
      << ",\n"
      << deeper << "\"domains\": "
      << JsonList(domains,
                  [&](int id) {
                    const DomainFacts& d = facts.domains[id];
                    return JsonCount("id", id, AreaNames[id]) + Field("cells", d.cells) +
                           Field("strongholds", d.strongholds) + Field("pieces", d.pieces) + "}";
                  },
                  deeper)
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
        out << file << ": " << FindingLine(f) << '\n';
  // Written even when there are no findings, so a world that loads gives at least one line.
  out << file << ": " << FindingCounts(facts.Problems(), facts.Notes()) << '\n';
}

// Every world is checked, a file that does not load named and passed over;
// the worst outcome is the exit status.
int RunCheck(CommandContext& context, const ParsedArgs& args) {
  const bool json = args.Has("--json");
  // Counted on the names given, not on the worlds that load: with two names and one bad file the
  // output is still an array, of one object.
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
    // Cleared after the first world that loaded, not after the first name: if the first file
    // fails, the next world still gets no comma before it.
    first = false;
  }
  // With no world loaded the closing bracket follows the opening one at once and the output is [],
  // still valid JSON. A single name that fails gets no JSON at all.
  if (json && several) context.out << (first ? "]\n" : "\n]\n");
  // Trouble outranks problems: one file that didn't load and one world with problems give 2, not
  // 1.
  return trouble ? kExitTrouble : problems ? kExitDiffer : kExitDone;
}

}  // namespace

// RunCommandLine finds this entry by its name and calls RunCheck through it. The exit statuses in
// the text are the codes RunCheck returns, so a change to one needs the other.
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
