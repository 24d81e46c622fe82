#include "session/recovery_keeper.h"

#include <chrono>

namespace tharn {

std::int64_t RecoveryKeeper::Now() const {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<RecoveryCopy> RecoveryKeeper::Open() {
  if (stateFolder_.empty() || lock_) return std::nullopt;
  folder_ = WorkingFolderOf(files_, "");
  if (!files_.MakeFolders(stateFolder_).ok()) return std::nullopt;
  bool heldElsewhere = false;
  std::unique_ptr<FileLock> lock;
  if (!files_.LockFile(InStateFolder(stateFolder_, RecoveryLockName(folder_)), lock, heldElsewhere).ok())
    return std::nullopt;
  lock_ = std::move(lock);
  copyPath_ = InStateFolder(stateFolder_, RecoveryCopyName(folder_));
  std::vector<std::uint8_t> bytes;
  if (!exchange_.ReadFile(copyPath_, 0, bytes).ok) return std::nullopt;
  RecoveryCopy copy;
  // A copy this program cannot read (or another folder's under the same
  // hash) is not removed; the first edit to keep replaces it.
  if (!DecodeRecoveryCopy(bytes, copy) || copy.folder != folder_) return std::nullopt;
  onDisk_ = true;
  written_ = copy.blocks;
  writtenFile_ = copy.file;
  return copy;
}

void RecoveryKeeper::LetGo() {
  lock_.reset();
  onDisk_ = false;
}

void RecoveryKeeper::Discard() {
  if (!lock_) return;
  const FileStatus removed = files_.RemoveFile(copyPath_);
  if (removed.ok() || removed.kind() == FileStatus::Kind::NotFound) onDisk_ = false;
  written_.clear();
}

void RecoveryKeeper::Update(WorldImage& world, const std::optional<HeldCell>& held, bool unsaved,
                            const std::string& file) {
  if (!lock_) return;
  if (!unsaved) {
    if (onDisk_) Discard();
    return;
  }
  TakeRecoveryBlocks(world, held, scratch_);
  if (onDisk_ && scratch_ == written_ && file == writtenFile_) return;
  const RecoveryCopy copy{folder_, file, Now(), scratch_};
  bool replaced = false;
  const FileStatus status = WriteReplacement(files_, copyPath_, EncodeRecoveryCopy(copy), replaced, false);
  if (!status.ok() && !replaced) return;
  onDisk_ = true;
  written_ = scratch_;
  writtenFile_ = file;
}

}  // namespace tharn
