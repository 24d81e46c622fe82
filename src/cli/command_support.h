// What the subcommands share: their arguments, the one-line error, the kinds
// of world file known by extension, and loading a world of any kind.
#pragma once

#include <cstdint>
#include <ostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "world/world_exchange.h"
#include "world/world_file_kinds.h"
#include "world/position_records.h"
#include "world/world_image.h"

namespace tharn {

// A subcommand's arguments: the words it takes in order, and its options,
// each a flag or an option with a value ("--scale 4" or "--scale=4").
struct CommandSyntax {
  const char* name;
  const char* usage;                   // "FILE OUT.png [--scale N] ..."
  const char* help;                    // the rest of --help, after the usage line
  std::vector<const char*> operands;   // names of the words it takes, all required
  std::vector<const char*> flags;      // "--json"
  std::vector<const char*> valued;     // "--scale"
};

struct ParsedArgs {
  bool help = false;
  std::vector<std::string> operands;
  std::map<std::string, std::string> options;  // a flag maps to ""

  bool Has(const std::string& option) const { return options.count(option) != 0; }
};

struct Subcommand {
  CommandSyntax syntax;
  int (*run)(CommandContext& context, const ParsedArgs& args);
};

extern const Subcommand kInfoCommand;
extern const Subcommand kRenderCommand;
extern const Subcommand kConvertCommand;
extern const Subcommand kDiffCommand;

// Writes "tharnwold: WHAT: reason" as one line on `err`; returns kExitTrouble.
int Trouble(std::ostream& err, const std::string& what, const std::string& reason);

// Parses `args` for `syntax`. On a wrong argument it writes the error line and
// gives nothing; `--help` anywhere gives help = true.
std::optional<ParsedArgs> ParseArgs(const CommandSyntax& syntax, const std::vector<std::string>& args, std::ostream& err);
// The usage line and the help of `syntax`.
void WriteHelp(const CommandSyntax& syntax, std::ostream& out);

// A kind of world file, known by the extension of its name.
struct KnownKind {
  const char* extension;  // ".sna"
  const char* id;         // "sna": the kind in --json output
  const char* label;      // "48K snapshot": the kind for people
  const WorldFileKind* kind;
};

// The kind of `name` by its extension, any case; null for none.
const KnownKind* KindOfName(const std::string& name);
// The reason given for a name of no known kind.
std::string UnknownKindReason();

// A world loaded for a subcommand, with the file it came from.
struct LoadedWorld {
  WorldImage world;
  std::string path;  // the file as found
  const KnownKind* kind = nullptr;
};

// Loads `name` through the exchange the editor uses. On failure it writes
// the error line and returns false.
bool LoadAnyWorld(CommandContext& context, const std::string& name, LoadedWorld& loaded);

// The error line for a failed load or save: the file its heading names and its reason.
int ExchangeTrouble(std::ostream& err, const ExchangeResult& failure);

// A string as a JSON string, quotes included.
std::string JsonString(const std::string& text);

// `"name": [` and the items, one a line, each as `describe` gives it, then `],`.
template <typename Item, typename Describe>
void WriteJsonList(std::ostream& out, const char* name, const std::vector<Item>& items, Describe describe) {
  out << "  " << JsonString(name) << ": [";
  for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ",\n    " : "\n    ") << describe(items[i]);
  out << (items.empty() ? "],\n" : "\n  ],\n");
}

// The status panel shows a cell (x, y) as X = x - 1 and Y = y - 1.
inline int PanelX(int x) { return x - 1; }
inline int PanelY(int y) { return y - 1; }

}  // namespace tharn
