/*
 * Keeps one recovery copy per running program by holding the lock of a slot in the state folder.
 * KeepIn comes first, then Open claims a slot; while `lock_` is empty, Discard and Update do
 * nothing. Update takes the world into `scratch_` and compares it with `written_`, and Write turns
 * `scratch_` into the file. Settle goes the same way but commits durably, and can claim a slot
 * that Open did not get. Failures become notices that wait for TakeNotices.
 */
#include "session/recovery_keeper.h"

#include <chrono>

#include "platform/user_folders.h"

namespace tharn {

std::int64_t RecoveryKeeper::Now() const {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void RecoveryKeeper::KeepIn(std::string stateFolder) {
  stateFolder_ = std::move(stateFolder);
  wanted_ = true;
}

// `told_` is indexed by the trouble's value and TakeNotices does not reset it, so a second notice
// of the same trouble is dropped even when its path differs. A new RecoveryTrouble needs
// kRecoveryTroubles raised with it.
void RecoveryKeeper::Note(RecoveryNotice notice) {
  bool& told = told_[static_cast<std::size_t>(notice.trouble)];
  if (told) return;
  told = true;
  notices_.push_back(std::move(notice));
}

std::vector<RecoveryNotice> RecoveryKeeper::TakeNotices() {
  std::vector<RecoveryNotice> taken;
  taken.swap(notices_);
  return taken;
}

std::optional<RecoveryCopy> RecoveryKeeper::Open() {
  if (!wanted_ || lock_) return std::nullopt;
  if (stateFolder_.empty()) {
    Note(RecoveryTrouble::NoStateFolder);
    return std::nullopt;
  }
  // A folder whose path cannot be known shares no copy with another that
  // fails the same way.
  const FileStatus found = files_.CanonicalFolder("", folder_);
  if (!found.ok()) {
    Note(RecoveryTrouble::FolderUnknown, "", found);
    return std::nullopt;
  }
  // Lets Settle try for a slot later even when TakeSlot finds none now, since `folder_` names the
  // locks and copies.
  folderKnown_ = true;
  return TakeSlot(true);
}

// With slot 1 empty and slot 2 holding a whole copy of this folder, `offer` true passes over slot
// 1 and returns slot 2's copy, while `offer` false stops at slot 1 and returns nothing, with the
// lock taken.
std::optional<RecoveryCopy> RecoveryKeeper::TakeSlot(bool offer) {
  const FileStatus made = files_.MakeFolders(stateFolder_);
  if (!made.ok()) {
    Note(RecoveryTrouble::StateFolderUnusable, stateFolder_, made);
    return std::nullopt;
  }
  std::unique_ptr<FileLock> emptySlot;
  std::string emptyPath;
  // AllSlotsTaken is told only when the scan queued no notice of its own, which would already say
  // what stood in the way.
  const std::size_t noticesBefore = notices_.size();
  RecoveryNotice taken{.trouble = RecoveryTrouble::AllSlotsTaken};
  for (int slot = 1; slot <= kRecoverySlots; ++slot) {
    const std::string lockPath = InFolder(stateFolder_, RecoveryLockName(folder_, slot));
    bool heldElsewhere = false;
    std::unique_ptr<FileLock> lock;
    const FileStatus locked = files_.LockFile(lockPath, lock, heldElsewhere);
    if (heldElsewhere) {
      ++taken.held;
      continue;
    }
    if (!locked.ok()) {
      const bool refused = locked.kind() == FileStatus::Kind::NotOwnFile || locked.kind() == FileStatus::Kind::IsFolder ||
                           locked.kind() == FileStatus::Kind::NotRegularFile;
      if (refused) Note(RecoveryTrouble::Refused, lockPath, locked);
      else Note(RecoveryTrouble::StateFolderUnusable, stateFolder_, locked);
      continue;
    }
    const std::string copyPath = InFolder(stateFolder_, RecoveryCopyName(folder_, slot));
    RecoveryCopy copy;
    const CopyReading reading = ReadRecoveryCopy(files_, copyPath, copy);
    switch (reading.found) {
      case CopyFound::None:
        // The first empty slot stays locked while the later ones are searched for a copy.
        if (!emptySlot) {
          emptySlot = std::move(lock);
          emptyPath = copyPath;
        }
        if (!offer) slot = kRecoverySlots;  // the first empty slot serves
        continue;
      case CopyFound::Damaged: Note(RecoveryTrouble::Damaged, copyPath); continue;
      case CopyFound::Refused: Note(RecoveryTrouble::Refused, copyPath, reading.status); continue;
      case CopyFound::Whole: break;
    }
    // Another folder's under the same key, or one this program does not
    // offer now, stays as it is.
    if (!offer || copy.folder != folder_) {
      if (copy.folder == folder_) ++taken.waiting;
      continue;
    }
    lock_ = std::move(lock);
    copyPath_ = copyPath;
    onDisk_ = true;
    durable_ = true;
    // Seeding these from the copy found means an Update with the same world and file name writes
    // nothing.
    written_ = copy.world;
    writtenFile_ = copy.file;
    return copy;
  }
  if (emptySlot) {
    lock_ = std::move(emptySlot);
    copyPath_ = emptyPath;
    // Makes the first Update with unsaved edits write, whatever `written_` holds.
    onDisk_ = false;
  } else if (notices_.size() == noticesBefore) {
    Note(std::move(taken));
  }
  return std::nullopt;
}

void RecoveryKeeper::LetGo() {
  lock_.reset();
  onDisk_ = false;
}

void RecoveryKeeper::Discard() {
  if (!lock_) return;
  const FileStatus removed = files_.RemoveFile(copyPath_);
  // A copy already gone counts as removed. After any other failure `onDisk_` stays true, so the
  // next Update without unsaved edits tries again.
  if (removed.ok() || removed.kind() == FileStatus::Kind::NotFound) onDisk_ = false;
}

bool RecoveryKeeper::Write(bool durable) {
  const RecoveryCopy copy{folder_, writtenFile_, Now(), scratch_};
  std::unique_ptr<ReplacementFile> file;
  bool replaced = false;
  const std::vector<std::uint8_t> bytes = EncodeRecoveryCopy(copy);
  FileStatus status = files_.CreateOwnReplacement(copyPath_, file);
  if (status.ok()) status = file->Write(bytes.data(), bytes.size());
  if (status.ok()) status = durable ? file->Commit(replaced) : file->CommitCached(replaced);
  // A commit can fail after the new file has taken the old one's place. That counts as written,
  // but `durable_` stays false, so a later Settle writes again.
  if (!status.ok() && !replaced) {
    writeFailing_ = true;
    Note(status.kind() == FileStatus::Kind::NotOwnFile ? RecoveryTrouble::Refused : RecoveryTrouble::WriteFailed,
         copyPath_, status);
    return false;
  }
  writeFailing_ = false;
  onDisk_ = true;
  durable_ = durable && status.ok();
  written_ = scratch_;
  return true;
}

void RecoveryKeeper::Update(const WorldImage& world, const std::optional<HeldCell>& held, bool unsaved,
                            const std::string& file) {
  if (!lock_) return;
  if (!unsaved) {
    if (onDisk_) Discard();
    writeFailing_ = false;
    return;
  }
  TakeRecoveryWorld(world, held, scratch_);
  if (onDisk_ && !writeFailing_ && scratch_ == written_ && file == writtenFile_) return;
  // Write reads the name from `writtenFile_`, so it is set first and put back on failure, to go on
  // describing the copy last written.
  const std::string before = writtenFile_;
  writtenFile_ = file;
  if (!Write(false)) writtenFile_ = before;
}

void RecoveryKeeper::Settle(const WorldImage& world, const std::optional<HeldCell>& held, bool unsaved,
                            const std::string& file) {
  if (!lock_ && wanted_ && folderKnown_ && unsaved) TakeSlot(false);
  Update(world, held, unsaved, file);
  // After a durable write, further Settles of an unchanged world stop here and cost no disk write.
  if (!lock_ || !onDisk_ || durable_ || !unsaved) return;
  Write(true);  // what Update has just taken, now for good
}

}  // namespace tharn
