// tharnwold play FILE [--with COMMAND]: a world file, as it is, in the
// emulator F5 would start for its kind; the command waits for it and ends
// with its exit status.
#include <fstream>
#include <sstream>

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
  // Found as a load finds it, then named from the root for the emulator.
  std::string found;
  const FileStatus there = FindFileToRead(context.files, file, found);
  if (!there.ok()) return Trouble(context.err, file, Reason::Of(there));
  const bool fromRoot = found.starts_with('/') || (found.size() > 1 && found[1] == ':');
  const std::string path = fromRoot ? found : context.files.CurrentFolder() + "/" + found;
  const PlayedKind kind = PlayedKindOf(*known);

  const std::string configPath = PlayConfigPath(ProcessEnvironment);
  std::string configured;
  if (args.Has("--with")) {
    configured = args.options.at("--with");
  } else {
    std::ostringstream text;
    if (std::ifstream config{configPath, std::ios::binary}) text << config.rdbuf();
    const PlaySettings settings = ReadPlaySettings(text.str());
    configured = settings.CommandFor(kind);
  }
  const EmulatorCommand command =
      EmulatorFor(kind, configured, path, ProcessEnvironment("PATH").value_or(""), configPath);
  if (command.words.empty()) return Trouble(context.err, file, command.missing);
  context.out.flush();
  std::string reason;
  const int status = RunAndWait(command.words, reason);
  if (status < 0) return Trouble(context.err, command.words[0], "It cannot be started: " + reason + ".");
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
     "and ends with its exit status.",
     {"FILE"}, {}, {"--with"}},
    RunPlay};

}  // namespace tharn
