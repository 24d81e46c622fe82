// tharnwold recover [FOLDER] [--list] [--to FILE] [--discard]: the recovery
// copies the editor keeps of edits that were not saved, for a user without a
// display.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "cli/command_support.h"
#include "cli/safe_text.h"
#include "platform/user_folders.h"
#include "session/recovery_copy.h"

namespace tharn {

namespace {

// "/home/me/games: l1.sna, 2026-12-25 14:05"
std::string CopyLine(const RecoveryCopy& copy) {
  // Both names go through PlainText, so that a control character in one cannot break the rule of
  // one copy a line.
  return PlainText(copy.folder) + ": " + PlainText(copy.file) + ", " + LocalTimeText(copy.time);
}

// "3 days old", from the copy's time.
std::string AgeText(std::int64_t time) {
  // Counted in seconds since the system clock's epoch; the copy's time has to be in the same unit
  // for the difference to mean anything.
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::int64_t hours = (now - time) / 3600;
  // Also takes a time that lies in the future, as after the clock was set back: the difference is
  // then zero or negative.
  if (hours < 1) return "less than an hour old";
  // Days start at 48 hours, so their number is at least 2. The division drops the rest: 47 hours
  // stay "47 hours old", 71 hours become "2 days old".
  if (hours < 48) return std::to_string(hours) + " hours old";
  return std::to_string(hours / 24) + " days old";
}

// The line for a copy that cannot be shown as one.
std::string DamagedLine(const std::string& path, const CopyReading& reading) {
  // Callers come here only with a reading that is neither None nor Whole; whatever is not Refused
  // is called damaged.
  if (reading.found == CopyFound::Refused)
    return PlainText(path) + ": not the editor's own recovery copy, left alone (" + PlainText(reading.status.Words()) +
           ")";
  return PlainText(path) + ": a damaged recovery copy";
}

// Goes through the state folder by file name, whichever folder the copies belong to. Damaged
// copies are part of the listing here: they go to the normal output and the exit status stays
// kExitDone.
int ListAll(CommandContext& context) {
  std::vector<std::string> names;
  const FileStatus listed = context.files.ListFolder(context.stateFolder, names);
  // A state folder that does not exist is no error: it means that no copy has been kept yet.
  if (!listed.ok() && listed.kind() != FileStatus::Kind::NotFound)
    return Trouble(context.err, PlainText(context.stateFolder), Reason::Of(listed));
  // The order must not depend on how the file system lists its names.
  std::sort(names.begin(), names.end());
  bool any = false;
  for (const std::string& name : names) {
    if (!IsRecoveryCopyName(name)) continue;
    // Set before the copy is read, so that a folder with nothing but damaged copies is not
    // reported as holding none.
    any = true;
    const std::string path = InFolder(context.stateFolder, name);
    RecoveryCopy copy;
    const CopyReading reading = ReadRecoveryCopy(context.files, path, copy);
    if (reading.found == CopyFound::None) continue;  // gone since the listing
    if (reading.found != CopyFound::Whole) {
      context.out << DamagedLine(path, reading) << '\n';
      continue;
    }
    std::string canonical;
    // Only the status matters, not the canonical name. Any failure other than these two does not
    // prove the folder gone, so the line then stays without the note.
    const FileStatus folder = context.files.CanonicalFolder(copy.folder, canonical);
    context.out << CopyLine(copy);
    if (folder.kind() == FileStatus::Kind::NotFound || folder.kind() == FileStatus::Kind::NotAFolder)
      context.out << " (the folder is gone; the copy is " << AgeText(copy.time) << ")";
    context.out << '\n';
  }
  if (!any) context.out << "The editor keeps no recovery copies.\n";
  return kExitDone;
}

// As S or C would save it from the editor: a copy of the template of FILE's
// kind, from FILE's folder, with the world put in.
int SaveCopy(CommandContext& context, const RecoveryCopy& copy, const std::string& output) {
  const WorldFileKind* kind = KindOfName(output);
  if (kind == nullptr || kind->container || IsMapKind(*kind))
    return Trouble(context.err, PlainText(output),
                   "The editor saves no such file: its name ends in neither .sna nor .com.");
  WorldImage world;
  world.InitWorldImage();
  copy.world.PutInto(world);
  const ExchangeResult saved =
      WorldExchange(context.files).Save(*kind, DefaultTemplate(output, *kind), output, world, std::nullopt);
  if (!saved.ok()) return ExchangeTrouble(context.err, saved);
  return kExitDone;
}

// The folder FOLDER names, as the editor keys its copies. A folder that is
// gone is taken as typed (made full), so that its copies can still be shown
// or discarded.
bool FindFolder(CommandContext& context, const std::string& typed, std::string& folder, bool& gone) {
  // On true, folder is set and gone tells whether it had to be worked out from the text. On false
  // the message is already written, and the caller only has to return.
  gone = false;
  const FileStatus found = context.files.CanonicalFolder(typed, folder);
  if (found.ok()) return true;
  const std::string shown = PlainText(typed.empty() ? context.files.CurrentFolder() : typed);
  if (found.kind() == FileStatus::Kind::NotAFolder) {
    Trouble(context.err, "recover", shown + " is not a folder.");
    return false;
  }
  // Without a typed path there is nothing to make full, so a current folder that is not found ends
  // here too.
  if (found.kind() != FileStatus::Kind::NotFound || typed.empty()) {
    Trouble(context.err, shown, "The path of this folder cannot be known" +
                                    (found.Words().empty() ? std::string(".") : ": " + found.Words() + "."));
    return false;
  }
  // Works on the text alone, as there is no folder to ask about: "old/../games" typed in /home/me
  // becomes /home/me/games. Normalising keeps a slash at the end, which the loop below takes off,
  // since the result is compared with copy.folder and used for the copies' names.
  std::filesystem::path path(typed);
  if (!path.is_absolute()) path = std::filesystem::path(context.files.CurrentFolder()) / path;
  folder = path.lexically_normal().string();
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  gone = true;
  return true;
}

int RunRecover(CommandContext& context, const ParsedArgs& args) {
  if (context.stateFolder.empty())
    return Trouble(context.err, "recover",
                   context.noStateFolder == NoStateFolder::RelativeHome
                       ? "There is no state folder: HOME is not a full path, and XDG_STATE_HOME is not set to one."
                       : "There is no state folder: neither XDG_STATE_HOME nor HOME is set.");
  const bool discard = args.Has("--discard");
  if (discard && (args.Has("--to") || args.Has("--list")))
    return Trouble(context.err, "recover", "--discard goes with neither --list nor --to.");
  if (args.Has("--list") && args.operands.empty() && !args.Has("--to")) return ListAll(context);

  const std::string typed = args.operands.empty() ? "" : args.operands[0];
  std::string folder;
  bool gone = false;
  if (!FindFolder(context, typed, folder, gone)) return kExitTrouble;

  std::vector<RecoveryCopy> whole;
  std::vector<std::string> kept;  // every file found in a slot of this folder
  for (int slot = 1; slot <= kRecoverySlots; ++slot) {
    const std::string path = InFolder(context.stateFolder, RecoveryCopyName(folder, slot));
    RecoveryCopy copy;
    const CopyReading reading = ReadRecoveryCopy(context.files, path, copy);
    if (reading.found == CopyFound::None) continue;
    if (reading.found == CopyFound::Whole && copy.folder != folder) continue;  // another folder's, by chance
    kept.push_back(path);
    if (reading.found == CopyFound::Whole) whole.push_back(std::move(copy));
    else if (!discard) context.err << "tharnwold: " << DamagedLine(path, reading) << '\n';
  }
  // Nothing kept is no trouble: a listing says so and is done; a restore or
  // a removal finds nothing, as grep finds no line.
  if (kept.empty()) {
    if (gone) return Trouble(context.err, PlainText(typed), "No such folder.");
    const std::string none = PlainText(folder) + ": The editor keeps no edits that were not saved here.";
    if (args.Has("--list") && !args.Has("--to")) {
      context.out << none << '\n';
      return kExitDone;
    }
    context.err << "tharnwold: " << none << '\n';
    return kExitNone;
  }
  if (discard) {
    for (const std::string& path : kept) {
      const FileStatus removed = context.files.RemoveFile(path);
      if (!removed.ok() && removed.kind() != FileStatus::Kind::NotFound)
        return Trouble(context.err, PlainText(path), Reason::Of(removed));
      // Done only when no copy is found by its name any more: a file system
      // that said yes and kept it, or an editor still running there that
      // wrote it again, is no removal.
      FileIdentity left;
      if (context.files.Identify(path, left).kind() != FileStatus::Kind::NotFound)
        return Trouble(context.err, PlainText(path), "The copy is still there after its removal.");
    }
    return kExitDone;
  }
  if (whole.empty())
    return Trouble(context.err, PlainText(folder),
                   "The recovery copy of this folder is damaged: it cannot be restored (tharnwold recover --discard "
                   "removes it).");
  std::sort(whole.begin(), whole.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.time > b.time; });
  if (!args.Has("--to")) {
    for (const RecoveryCopy& copy : whole) context.out << CopyLine(copy) << '\n';
    return whole.size() == kept.size() ? kExitDone : kExitTrouble;
  }
  return SaveCopy(context, whole.front(), args.options.at("--to"));
}

}  // namespace

const Subcommand kRecoverCommand = {
    {"recover", "[FOLDER] [--list] [--to FILE] [--discard]",
     "The edits the editor kept when it ended with a world that was not saved (by\n"
     "Q, a kill or a crash): a recovery copy for each editor that worked in a\n"
     "folder. Prints the copies of FOLDER (by default the current folder), the\n"
     "newest first, as \"FOLDER: FILE, TIME\", FILE being the file the world was\n"
     "loaded from or last saved to. A damaged copy is named as damaged, and is\n"
     "never restored.\n"
     "\n"
     "  --list      every copy kept, one a line (with FOLDER: that folder's); a\n"
     "              copy of a folder that is gone says so, with its age\n"
     "  --to FILE   saves the newest copy's world into FILE (.sna or .com) as S\n"
     "              or C in the editor would: a copy of l1.sna or tharnwld.com\n"
     "              from FILE's folder with the world put in. The copy stays.\n"
     "  --discard   removes the copies of FOLDER, damaged ones included\n"
     "\n"
     "Exit status: 0 done (a listing of nothing included), 1 nothing kept to\n"
     "show, restore or discard, 2 trouble (a damaged copy among them).\n"
     "\n"
     "The copies are kept in $XDG_STATE_HOME/tharnwold-edit (by default\n"
     "~/.local/state/tharnwold-edit; on Windows %LOCALAPPDATA%\\tharnwold-edit).\n",
     {}, {"--list", "--discard"}, {"--to"}, {"FOLDER"}},
    RunRecover,
};

}  // namespace tharn
