// What the subcommands share: their arguments, the one-line error, the kinds
// of world file known by extension, and loading a world of any kind.
#pragma once

#include <cstdint>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/safe_text.h"
#include "platform/command_arguments.h"
#include "wording/reason_words.h"
#include "world/formats/world_exchange.h"
#include "world/formats/world_file_kinds.h"
#include "world/position_records.h"
#include "world/world_image.h"

namespace tharn {

// The rest of a subcommand's --help, after the usage line: a text, or one
// made from tables (the kinds of world file) when it is asked for.
class HelpText {
 public:
  HelpText(const char* text) : text_(text) {}
  HelpText(std::string (*make)()) : make_(make) {}
  std::string operator()() const { return make_ ? make_() : text_; }

 private:
  const char* text_ = "";
  std::string (*make_)() = nullptr;
};

// A subcommand's arguments: the words it takes in order, and its options,
// each a flag or an option with a value ("--scale 4" or "--scale=4").
struct CommandSyntax {
  const char* name;
  const char* usage;                   // "FILE OUT.png [--scale N] ..."
  HelpText help;
  std::vector<const char*> operands;   // names of the words it takes, all required
  std::vector<const char*> flags;      // "--json"
  std::vector<const char*> valued;     // "--scale"
  std::vector<const char*> optional = {};  // names of words that may follow the required ones
  bool repeated = false;                   // the last required word may be given any number of times
};

using ParsedArgs = ParsedArguments;

struct Subcommand {
  CommandSyntax syntax;
  int (*run)(CommandContext& context, const ParsedArgs& args);
};

extern const Subcommand kInfoCommand;
extern const Subcommand kCheckCommand;
extern const Subcommand kRenderCommand;
extern const Subcommand kConvertCommand;
extern const Subcommand kDiffCommand;
extern const Subcommand kPasteCommand;
extern const Subcommand kRecoverCommand;
extern const Subcommand kPlayCommand;

// Writes "tharnwold: WHAT: reason" as one line on `err`; returns kExitTrouble.
int Trouble(std::ostream& err, const std::string& what, const std::string& reason);
// The same with the reason in the failure screen's words.
inline int Trouble(std::ostream& err, const std::string& what, const Reason& reason) {
  return Trouble(err, what, ReasonWords(reason));
}

// Parses `args` for `syntax`. On a wrong argument it writes the error line and
// gives nothing; `--help` anywhere gives help = true.
std::optional<ParsedArgs> ParseArgs(const CommandSyntax& syntax, const std::vector<std::string>& args, std::ostream& err);
// The usage line and the help of `syntax`.
void WriteHelp(const CommandSyntax& syntax, std::ostream& out);
// `text` after `lead`, broken at its spaces into lines of at most `width`
// characters; the lines after the first are indented as far as `lead` reaches.
std::string Wrapped(const std::string& lead, const std::string& text, std::size_t width);

// The editor's template of `kind` in the folder of `output`.
std::string DefaultTemplate(const std::string& output, const WorldFileKind& kind);

// A world loaded for a subcommand, with the file it came from.
struct LoadedWorld {
  WorldImage world;
  std::string path;  // the file as found
  std::uint64_t size = 0;  // the whole file's
  const WorldFileKind* kind = nullptr;
  // The kind of file the world came from: `kind`, or the one a map names.
  const WorldFileKind* origin = nullptr;
};

// Loads `name` through the exchange the editor uses; the cells a map asks of
// the world it carries are then made with the editor's own keys. On failure
// it writes the error line and returns false.
bool LoadAnyWorld(CommandContext& context, const std::string& name, LoadedWorld& loaded);
// The same, but a map whose cells the editor could not all make still gives
// the world the keys made of it, the refused cells as they were: their
// lines are written all the same, and `refusedCells` counts them.
bool LoadAnyWorldKeepingGoing(CommandContext& context, const std::string& name, LoadedWorld& loaded,
                              std::size_t& refusedCells);

// The kind of world file `output` names by its extension, which the editor
// saves into a copy of a template (or the snapshot library converts); none,
// with the error line written, when there is no such kind or no library.
const WorldFileKind* SavedKindOf(CommandContext& context, const std::string& output);
// `loaded.world` saved into `output`, a file of `kind`, as the editor's save
// of that kind writes it: a copy of `templateName`, by default the editor's
// template in OUT's folder, with the world put in. A .z80 or .szx OUT with no
// template of its kind beside it takes, as snapconv converts, the machine
// state of `loaded` when its kind is a snapshot's, otherwise that of the .sna
// template beside OUT. Returns the exit code, the error line written.
int SaveWorldAs(CommandContext& context, LoadedWorld& loaded, const WorldFileKind& kind,
                const std::string& output, const std::optional<std::string>& templateName);

// The error line for a failed load or save: the file of the step that failed
// ("template T" for a template's) and the reason.
int ExchangeTrouble(std::ostream& err, const ExchangeResult& failure);

// Writes `bytes` as `path`, the file there replaced whole or not at all, as
// every save of the program. On failure it writes the error line, naming a
// folder that is missing or no folder; returns the exit code.
int WriteWholeFile(CommandContext& context, const std::string& path, const std::vector<std::uint8_t>& bytes);

// Writes several files that belong together, each as WriteWholeFile does,
// all or none: every one is written aside first, and only once all are
// does any take its name, in the order given. A refusal of any (a folder in
// its place, a file that may not be replaced) leaves nothing and replaces
// nothing.
struct WholeFile {
  std::string path;
  std::vector<std::uint8_t> bytes;
};
int WriteWholeFiles(CommandContext& context, const std::vector<WholeFile>& files);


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
