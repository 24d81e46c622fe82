/*
 * Puts the recovery keeper's reports into English: the question that offers a copy back at start,
 * and one line for each trouble. Both functions only build strings; Program asks the question and
 * writes the lines to standard error behind the editor's name. The helpers end the sentence they
 * are added to, full stop included, so callers add none.
 */
#include "shell/recovery_words.h"

#include "platform/user_folders.h"
#include "world/formats/file_name_matching.h"

namespace tharn {

namespace {

// The system's words for a failure, as a sentence's end.
std::string Because(const FileStatus& status) {
  // Without words from the system the sentence just ends, with no colon left hanging.
  if (status.ok() || status.Words().empty()) return ".";
  return ": " + status.Words() + ".";
}

// Why no slot was free: editors running here hold some, copies left by
// earlier ones wait in the others, or slots hold copies of another folder
// that shares this one's key.
std::string SlotsTaken(int held, int waiting) {
  const std::string copies = std::to_string(waiting) + (waiting == 1 ? " recovery copy" : " recovery copies");
  const std::string restore = " (tharnwold recover --list).";
  // Tested first, since either check below would also match and drop half the story. Held 1 and
  // waiting 2 give "1 other editor keeps a copy of this folder, and 2 recovery copies are
  // waiting".
  if (held > 0 && waiting > 0)
    return std::to_string(held) + (held == 1 ? " other editor keeps" : " other editors keep") +
           " a copy of this folder, and " + copies + (waiting == 1 ? " is" : " are") + " waiting" + restore;
  if (waiting > 0) return copies + " of this folder" + (waiting == 1 ? " is" : " are") + " waiting" + restore;
  if (held > 0) return "other editors keep every copy of this folder.";
  return "every place for a copy of this folder is taken.";
}

}  // namespace

std::string RecoveryQuestion(const RecoveryCopy& copy) {
  return "The editor last ran in this folder and ended with edits that were not saved (" + BareFileName(copy.file) +
         ", " + LocalTimeText(copy.time) + "). Restore them?";
}

std::string RecoveryNoticeLine(const RecoveryNotice& notice) {
  // Opens the troubles that leave the edits without any copy; those about one particular file
  // begin with its path instead.
  const std::string none = "No recovery copy of unsaved edits is kept: ";
  switch (notice.trouble) {
    case RecoveryTrouble::NoStateFolder:
      return none + "there is no state folder (neither XDG_STATE_HOME nor HOME is set as a full path).";
    case RecoveryTrouble::StateFolderUnusable:
      return none + "the state folder " + notice.path + " cannot be used" + Because(notice.status);
    case RecoveryTrouble::FolderUnknown:
      return none + "the path of the working folder cannot be known" + Because(notice.status);
    case RecoveryTrouble::AllSlotsTaken: return none + SlotsTaken(notice.held, notice.waiting);
    case RecoveryTrouble::WriteFailed:
      // Starts with a blank because Because has already closed the sentence before.
      return notice.path + ": The recovery copy cannot be written" + Because(notice.status) +
             " It is tried again at the next change.";
    case RecoveryTrouble::Refused:
      return notice.path + ": Left alone, not being the editor's own file" + Because(notice.status);
    case RecoveryTrouble::Damaged:
      return notice.path + ": A recovery copy of this folder is damaged: it is not restored, and stays for "
                           "tharnwold recover.";
  }
  return none;
}

}  // namespace tharn
