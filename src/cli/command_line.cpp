/*
 * Picks the subcommand named by the first word, runs it and passes its exit code back. The words
 * after the name are parsed by that subcommand's own syntax, then handed over with the file
 * service and the two streams in a CommandContext. The usage text lists its commands from the same
 * table the dispatch searches, so a command added there shows up in both.
 */
#include "cli/command_line.h"

#include <ostream>

#include "cli/command_support.h"
#include "platform/version.h"
#include "world/formats/spectrum_snapshots.h"
#include "world/formats/tiled/tiled_format.h"

namespace tharn {

namespace {

const Subcommand* const kSubcommands[] = {&kInfoCommand, &kCheckCommand,   &kRenderCommand, &kConvertCommand,
                                             &kDiffCommand, &kPasteCommand,   &kRecoverCommand, &kPlayCommand};

void WriteUsage(std::ostream& out) {
  out << "usage: tharnwold COMMAND ARGUMENTS...\n\n";
  // The kinds this build reads, the last after an "and".
  std::vector<std::string> kinds = {ExtensionList(IsPlainFile, " and ") + " files"};
  if (SnapshotFormatsAvailable()) kinds.push_back(ExtensionList(IsContainer, " and ") + " snapshots");
  if (TiledMapsAvailable()) kinds.push_back("Tiled's maps (" + ExtensionList(IsMapKind, ", ") + ")");
  // One kind reads "in A", two "in A, and in B", three "in A, in B, and in C". The test for i == 0
  // comes first so that a single kind gets no "and".
  std::string text = "The worlds of THARNWOLD";
  for (std::size_t i = 0; i < kinds.size(); ++i)
    text += (i == 0 ? " in " : i + 1 == kinds.size() ? ", and in " : ", in ") + kinds[i];
  out << Wrapped("", text + ", for scripts.", 79) << "\nCommands:\n";
  for (const Subcommand* command : kSubcommands) out << "  tharnwold " << command->syntax.name << ' ' << command->syntax.usage << '\n';
  out << "\n"
         "  tharnwold COMMAND --help   what a command does\n"
         "  tharnwold --version        the version\n"
         "\n"
         "Exit status: 0 done (diff: the same; check: no problems), 1 different (diff) or\n"
         "problems found (check), 2 trouble.\n";
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, FileService& files, std::ostream& out, std::ostream& err,
                   const std::string& stateFolder, NoStateFolder noStateFolder) {
  if (args.empty()) {
    // Giving no words is a mistake, so the usage goes to the error stream with exit code 2; asked
    // for by name, it goes to out with 0.
    WriteUsage(err);
    return kExitTrouble;
  }
  const std::string& name = args.front();
  if (name == "--help" || name == "-h" || name == "help") {
    WriteUsage(out);
    return kExitDone;
  }
  if (name == "--version") {
    if (args.size() > 1) return Trouble(err, "--version", "one argument too many, " + args[1]);
    out << "tharnwold " << kVersion << '\n';
    return kExitDone;
  }
  for (const Subcommand* command : kSubcommands) {
    if (name != command->syntax.name) continue;
    const std::optional<ParsedArgs> parsed =
        ParseArgs(command->syntax, std::vector<std::string>(args.begin() + 1, args.end()), err);
    // No result means the arguments were refused; ParseArgs was given err for that, so nothing is
    // added here.
    if (!parsed) return kExitTrouble;
    if (parsed->help) {
      WriteHelp(command->syntax, out);
      return kExitDone;
    }
    CommandContext context{files, out, err, stateFolder, noStateFolder};
    return command->run(context, *parsed);
  }
  return Trouble(err, name, "unknown command (see tharnwold --help)");
}

}  // namespace tharn
