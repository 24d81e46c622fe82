// tharnwold play FILE [--with COMMAND]: a world file, as it is, in the
// emulator F5 would start for its kind; the command waits for it and ends
// with its exit status.
#include <memory>

#include "cli/command_support.h"
#include "emulators/emulator_commands.h"
#include "platform/process/process.h"
#include "platform/user_folders.h"
#include "world/formats/file_name_matching.h"

namespace tharn {

namespace {

int RunPlay(CommandContext& context, const ParsedArgs& args) {
  const std::string& file = args.operands[0];
  const WorldFileKind* known = KindOfName(file);
  if (known == nullptr) return Trouble(context.err, file, Reason::Of(Fault::UnknownKind));
  if (IsMapKind(*known))
    return Trouble(context.err, file, "No emulator plays a Tiled map: convert it into a .sna or .com first.");
  // Found as a load finds it, then named from the root for the emulator.
  std::string found;
  FileStatus there = FindFileToRead(context.files, file, found);
  // A regular file, as every other command reads: a folder, a FIFO or a
  // device named *.sna is no world to play.
  std::unique_ptr<ReadableFile> readable;
  if (there.ok()) there = context.files.OpenForReading(found, readable);
  if (!there.ok()) return Trouble(context.err, file, Reason::Of(there));
  readable.reset();
  const bool fromRoot = found.starts_with('/') || (found.size() > 1 && found[1] == ':');
  const std::string path = fromRoot ? found : context.files.CurrentFolder() + "/" + found;
  const PlayedKind kind = PlayedKindOf(*known);

  const std::string configPath = PlayConfigPath(ProcessEnvironment);
  std::string configured;
  if (args.Has("--with")) {
    configured = args.options.at("--with");
  } else {
    FileStatus trouble;
    const PlaySettings settings = LoadPlaySettings(context.files, configPath, trouble);
    if (!trouble.ok()) context.err << "tharnwold: " << PlainText(configPath) << ": " << UnusedConfigWords(trouble) << '\n';
    configured = settings.CommandFor(kind);
  }
  const EmulatorCommand command =
      EmulatorFor(kind, configured, path, ProcessEnvironment("PATH").value_or(""), configPath);
  if (command.words.empty()) return Trouble(context.err, file, command.missing);
  context.out.flush();
  // What the emulator says on its standard error (Fuse's sound system talks
  // there at every start) is shown only when it failed.
  std::string reason, errors;
  const int status = RunAndWait(command.words, reason, &errors);
  if (status < 0) return Trouble(context.err, command.words[0], "It cannot be started: " + reason + ".");
  if (status != 0 && !errors.empty()) context.err << errors << (errors.back() == '\n' ? "" : "\n");
  return status;
}

}  // namespace

const Subcommand kPlayCommand = {
    {"play", "FILE [--with COMMAND]",
     "Plays FILE, a world file of any kind an emulator takes (.sna, .z80, .szx\n"
     "or .com), as it is, in the emulator that F5 starts in the editor: the\n"
     "play-sna or play-com command of tharnwold-edit.conf, else Fuse for a\n"
     "snapshot and DOSBox for a .com. --with COMMAND names another, %f\n"
     "standing for the file (added at the end without it); it is split into\n"
     "words as a shell would, but no shell runs it. Waits for the emulator\n"
     "and ends with its exit status; what the emulator writes to its standard\n"
     "error is shown only when it fails.\n",
     {"FILE"}, {}, {"--with"}},
    RunPlay};

}  // namespace tharn
