/*
 * Turns a subcommand's words into checked arguments, reads world files into a LoadedWorld and
 * writes worlds or plain bytes back to disk. ParseArgs comes first and settles the operand count,
 * so a command can index its operands; LoadWorld then fills the world, and SaveWorldAs or
 * WriteWholeFiles ends the run. The file service and the error stream are shared through
 * CommandContext. A function that fails here has already written its error line, so its caller
 * just passes on the exit code, null, false or empty result without a line of its own.
 */
#include "cli/command_support.h"

#include <algorithm>
#include <ostream>

#include "cli/tiled/map_edits.h"
#include "platform/files/file_service.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/sna_format.h"
#include "world/formats/spectrum_snapshots.h"

namespace tharn {

// Names in the line are the user's, and may hold anything a file name holds.
int Trouble(std::ostream& err, const std::string& what, const std::string& reason) {
  err << "tharnwold: " << PlainText(what) << ": " << PlainText(reason) << '\n';
  return kExitTrouble;
}

std::optional<ParsedArgs> ParseArgs(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                    std::ostream& err) {
  const OptionSyntax options{{syntax.flags.begin(), syntax.flags.end()}, {syntax.valued.begin(), syntax.valued.end()}};
  ParsedArgs parsed = ParseArguments(options, args);
  const std::string see = " (see tharnwold " + std::string(syntax.name) + " --help)";
  // A refused word is looked at before help, so it wins when both are set.
  if (parsed.refused) {
    const ArgumentWord& word = *parsed.refused;
    Trouble(err, syntax.name,
            (word.kind == ArgumentWord::Kind::MissingValue ? "option " + word.text + " needs a value"
                                                           : "unknown option " + word.text) +
                see);
    return std::nullopt;
  }
  // Help returns before the operands are counted, so "convert --help" is not refused for want of
  // IN and OUT. A caller has to look at help before it touches the operands.
  if (parsed.help) return parsed;
  // With a repeated word the limit is the number given, so the upper test cannot fail. Otherwise
  // it is required plus optional: for convert 2 + 0 = 2, and a third word is refused and named as
  // operands[2].
  const std::size_t most = syntax.repeated ? parsed.operands.size() : syntax.operands.size() + syntax.optional.size();
  if (parsed.operands.size() < syntax.operands.size() || parsed.operands.size() > most) {
    // The number of words given is also the index of the first name left unfilled: convert with
    // one word reports syntax.operands[1], "OUT".
    const bool few = parsed.operands.size() < syntax.operands.size();
    Trouble(err, syntax.name,
            (few ? "missing " + std::string(syntax.operands[parsed.operands.size()])
                 : "one argument too many, " + parsed.operands[most]) +
                see);
    return std::nullopt;
  }
  return parsed;
}

void WriteHelp(const CommandSyntax& syntax, std::ostream& out) {
  out << "usage: tharnwold " << syntax.name << ' ' << syntax.usage << "\n\n" << syntax.help();
}

// Fills a line word by word and moves it to the result when the next word would not fit. With a
// lead of 5 characters, width 12 and the text "one two three", "one" makes 8, "two" makes 8 + 1 +
// 3 = 12 and still fits, and "three" would make 18, so it starts a new line after 5 spaces.
std::string Wrapped(const std::string& lead, const std::string& text, std::size_t width) {
  const std::string indent(lead.size(), ' ');
  std::string wrapped, line = lead;
  for (std::size_t start = 0; start < text.size();) {
    // After the last space find gives npos, which min turns into the end of the text; start then
    // passes the end and the loop stops.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    // A line that holds no more than its indent is not broken, so a word longer than the width
    // stands alone and runs over instead of leaving an empty line before it.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
      wrapped += line + '\n';
      line = indent;
    } else if (line.size() > indent.size()) {
      line += ' ';
    }
    line += word;
    start = end + 1;
  }
  return wrapped + line + '\n';
}

std::string DefaultTemplate(const std::string& output, const WorldFileKind& kind) {
  // The slash is kept with the folder: "maps/new.sna" gives "maps/" and the template's name, while
  // "new.sna" gives the bare name, in the current folder.
  const std::size_t slash = output.rfind('/');
  return (slash == std::string::npos ? "" : output.substr(0, slash + 1)) + kind.templateName;
}

// A template is called one, since the command line names it only by default.
int ExchangeTrouble(std::ostream& err, const ExchangeResult& failure) {
  switch (failure.step) {
    case ExchangeStep::ReadTemplate: return Trouble(err, "template " + failure.path, failure.reason);
    // The new file is already in place at this step, but the exit code is still that of trouble.
    case ExchangeStep::SavedUnconfirmed:
      return Trouble(err, failure.path, "It was saved, but the disk did not confirm it: " + ReasonWords(failure.reason));
    // The output is named on the command line, not typed at a prompt.
    case ExchangeStep::TemplateItself: return Trouble(err, failure.path, "That is the template itself.");
    // These steps share the plain line below the switch. They are listed instead of using a
    // default, so that a compiler which warns of unhandled enumerators points here when a step is
    // added.
    case ExchangeStep::Load:
    case ExchangeStep::Save:
    case ExchangeStep::Done: break;
  }
  return Trouble(err, failure.path, failure.reason);
}

namespace {

// The error line of a file that could not be written: a folder that is
// missing or no folder is named as such.
int WriteTrouble(CommandContext& context, const std::string& path, FileStatus status, bool replaced) {
  // A file that took its name had a folder to be in, so the folder is asked about only when
  // nothing was replaced. Its status is used just for a folder fault; otherwise the file's own
  // reason stands.
  if (!replaced) {
    const FileStatus folder = FolderStatus(context.files, FolderOf(path));
    if (NamesAFolderFault(folder)) status = folder;
  }
  return ExchangeTrouble(context.err,
                         {replaced ? ExchangeStep::SavedUnconfirmed : ExchangeStep::Save, path, Reason::Of(status)});
}

}  // namespace

int WriteWholeFile(CommandContext& context, const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteWholeFiles(context, {{path, bytes}});
}

int WriteWholeFiles(CommandContext& context, const std::vector<WholeFile>& files) {
  // Owns the replacements until the function returns. An early return in the first loop destroys
  // them before any Commit has run.
  std::vector<std::unique_ptr<ReplacementFile>> written(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    FileStatus status = context.files.CreateReplacement(files[i].path, written[i]);
    if (status.ok()) status = written[i]->Write(files[i].bytes.data(), files[i].bytes.size());
    if (!status.ok()) return WriteTrouble(context, files[i].path, status, false);  // the others dropped unnamed
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    bool replaced = false;
    const FileStatus status = written[i]->Commit(replaced);
    // A failed Commit may still have replaced the file; the flag then selects the line that says
    // it was saved but not confirmed.
    if (!status.ok()) return WriteTrouble(context, files[i].path, status, replaced);
  }
  return kExitDone;
}

const WorldFileKind* SavedKindOf(CommandContext& context, const std::string& output) {
  const WorldFileKind* kind = KindOfName(output);
  if (kind == nullptr) {
    Trouble(context.err, output, Reason::Of(Fault::UnknownKind));
    return nullptr;
  }
  // Convert and paste call this before they load anything, so a lacking library is reported before
  // any world is read.
  if (IsContainer(*kind) && !SnapshotFormatsAvailable()) {
    Trouble(context.err, output, Reason::Of(Fault::NoSnapshotLibrary));
    return nullptr;
  }
  return kind;
}

int SaveWorldAs(CommandContext& context, LoadedWorld& loaded, const WorldFileKind& kind,
                const std::string& output, const std::optional<std::string>& templateName) {
  const std::string name = templateName ? *templateName : DefaultTemplate(output, kind);
  std::string found;
  // The disk is asked only for a container kind with no template given. Any answer but NotFound,
  // and a named template that does not exist, goes on to the ordinary Save, which gives the
  // reason.
  const bool noTemplate =
      !templateName && kind.container && FindFileToRead(context.files, name, found).kind() == FileStatus::Kind::NotFound;
  WorldExchange exchange(context.files);
  ExchangeResult saved;
  // Three sources of the machine state: the template, the snapshot that was loaded, or the .sna
  // template beside OUT. Saving a loaded .z80 as .szx with no .szx template takes the second; a
  // loaded map takes the third.
  if (!noTemplate)
    saved = exchange.Save(kind, name, output, loaded.world, std::nullopt);
  else if (loaded.kind != nullptr && IsSnapshotKind(*loaded.kind))
    saved = exchange.SaveWithMachineOf(kind, *loaded.kind, loaded.path, output, loaded.world);
  else
    saved = exchange.SaveWithMachineOf(kind, kSnapshotFile, DefaultTemplate(output, kSnapshotFile), output,
                                       loaded.world);
  if (!saved.ok()) return ExchangeTrouble(context.err, saved);
  return kExitDone;
}

namespace {

bool LoadWorld(CommandContext& context, const std::string& name, LoadedWorld& loaded, bool keepGoing,
               std::size_t& refusedCells) {
  // Cleared first, so a load that fails early reports no refused cells.
  refusedCells = 0;
  loaded.kind = KindOfName(name);
  if (loaded.kind == nullptr) {
    Trouble(context.err, name, Reason::Of(Fault::UnknownKind));
    return false;
  }
  WorldExchange exchange(context.files);
  loaded.world.InitWorldImage();
  MapLoad map;
  const ExchangeResult result = exchange.Load(*loaded.kind, name, loaded.world, &loaded.size, &map);
  if (!result.ok()) {
    ExchangeTrouble(context.err, result);
    return false;
  }
  loaded.path = result.path;
  loaded.origin = IsMapKind(*loaded.kind) ? map.origin : loaded.kind;
  if (!IsMapKind(*loaded.kind)) return true;
  // A copy, so that the world the edits start from stays as loaded while loaded.world takes the
  // result.
  const WorldImage carried = loaded.world;
  const MapEdits edits = ApplyMapEdits(context.files, carried, map.wanted, loaded.world);
  for (const std::string& line : edits.refused) Trouble(context.err, loaded.path, line);
  refusedCells = edits.refusedCells;
  // Edits that stopped fail the load even with keepGoing, which forgives refused cells and nothing
  // more. After a false return loaded.world may be partly edited and is not to be used.
  if (edits.stopped) return false;
  return keepGoing || edits.refused.empty();
}

}  // namespace

bool LoadAnyWorld(CommandContext& context, const std::string& name, LoadedWorld& loaded) {
  std::size_t refused = 0;
  // The count can be dropped, since without keepGoing one refusal already makes the load fail.
  return LoadWorld(context, name, loaded, false, refused);
}

bool LoadAnyWorldKeepingGoing(CommandContext& context, const std::string& name, LoadedWorld& loaded,
                              std::size_t& refusedCells) {
  return LoadWorld(context, name, loaded, true, refusedCells);
}

}  // namespace tharn
