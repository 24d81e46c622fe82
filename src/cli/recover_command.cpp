// tharnwold recover [FOLDER] [--list] [--to FILE]: the recovery copies the
// editor keeps of edits that were not saved, for a user without a display.
#include <algorithm>

#include "cli/command_support.h"
#include "platform/user_folders.h"
#include "session/recovery_copy.h"

namespace tharn {

namespace {

// "/home/me/games: l1.sna, 2026-12-25 14:05"
void WriteCopyLine(std::ostream& out, const RecoveryCopy& copy) {
  out << copy.folder << ": " << copy.file << ", " << LocalTimeText(copy.time) << '\n';
}


// The copy at `path`; false when there is no whole one.
bool ReadCopy(CommandContext& context, const std::string& path, RecoveryCopy& copy) {
  std::vector<std::uint8_t> bytes;
  return WorldExchange(context.files).ReadFile(path, 0, bytes).ok && DecodeRecoveryCopy(bytes, copy);
}

int ListAll(CommandContext& context) {
  std::vector<std::string> names;
  const FileStatus listed = context.files.ListFolder(context.stateFolder, names);
  if (listed.kind() == FileStatus::Kind::NotFound) return kExitDone;
  if (!listed.ok()) return Trouble(context.err, context.stateFolder, Reason::Of(listed));
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    RecoveryCopy copy;
    if (IsRecoveryCopyName(name) && ReadCopy(context, InStateFolder(context.stateFolder, name), copy))
      WriteCopyLine(context.out, copy);
  }
  return kExitDone;
}

// As S or C would save it from the editor: a copy of the template of FILE's
// kind, from FILE's folder, with the world put in.
int SaveCopy(CommandContext& context, const RecoveryCopy& copy, const std::string& output) {
  const WorldFileKind* kind = KindOfName(output);
  if (kind == nullptr || kind->container)
    return Trouble(context.err, output, "The editor saves no such file: its name ends in neither .sna nor .com.");
  WorldImage world;
  world.InitWorldImage();
  PutRecoveryBlocks(copy.blocks, world);
  const ExchangeResult saved =
      WorldExchange(context.files).Save(*kind, DefaultTemplate(output, *kind), output, world, std::nullopt);
  if (!saved.ok()) return ExchangeTrouble(context.err, saved);
  return kExitDone;
}

int RunRecover(CommandContext& context, const ParsedArgs& args) {
  if (context.stateFolder.empty())
    return Trouble(context.err, "recover", "There is no state folder: neither XDG_STATE_HOME nor HOME is set.");
  if (args.Has("--list") && args.operands.empty() && !args.Has("--to")) return ListAll(context);
  const std::string folder = WorkingFolderOf(context.files, args.operands.empty() ? "" : args.operands[0]);
  RecoveryCopy copy;
  if (!ReadCopy(context, InStateFolder(context.stateFolder, RecoveryCopyName(folder)), copy) || copy.folder != folder)
    return Trouble(context.err, folder, "The editor keeps no edits that were not saved here.");
  if (!args.Has("--to")) {
    WriteCopyLine(context.out, copy);
    return kExitDone;
  }
  return SaveCopy(context, copy, args.options.at("--to"));
}

}  // namespace

const Subcommand kRecoverCommand = {
    {"recover", "[FOLDER] [--list] [--to FILE]",
     "The edits the editor kept when it ended with a world that was not saved (by\n"
     "Q, a kill or a crash), one recovery copy per folder it worked in. Prints the\n"
     "copy of FOLDER (by default the current folder) as \"FOLDER: FILE, TIME\", FILE\n"
     "being the file the world was loaded from or last saved to.\n"
     "\n"
     "  --list      every copy kept, one a line (with FOLDER: that folder's)\n"
     "  --to FILE   saves the copy's world into FILE (.sna or .com) as S or C in\n"
     "              the editor would: a copy of l1.sna or tharnwld.com from\n"
     "              FILE's folder with the world put in. The copy stays.\n"
     "\n"
     "The copies are kept in $XDG_STATE_HOME/tharnwold-edit (by default\n"
     "~/.local/state/tharnwold-edit; on Windows %LOCALAPPDATA%\\tharnwold-edit).\n",
     {}, {"--list"}, {"--to"}, {"FOLDER"}},
    RunRecover,
};

}  // namespace tharn
