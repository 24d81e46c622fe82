// Keeps the recovery copy of the working folder current: written whenever
// the world with unsaved edits changed, removed once the world matches its
// file again. Each running program holds the lock of a slot of its folder
// (recovery_copy.h), so a second program in the same folder keeps a copy of
// its own.
//
// The copy goes through the file service's replacement, so it is the last
// copy or the new one whole, whenever the program ends. A write at a key
// leaves it to the system's cache, which outlives the program's own end (Q,
// a kill, a crash), so that no key waits for the disk; once the program has
// waited a moment for a key, and before it ends, Settle puts it on the disk,
// so that it outlives a power cut too.
//
// Whatever stands in the way of keeping the copy is a notice, told once: the
// program words it. Nothing here stops the editing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "session/recovery_copy.h"
#include "session/world_bytes.h"
#include "world/formats/world_exchange.h"
#include "world/world_image.h"

namespace tharn {

enum class RecoveryTrouble : std::uint8_t {
  NoStateFolder,        // the environment names no state folder
  StateFolderUnusable,  // the state folder cannot be made or used (`status`)
  FolderUnknown,        // the working folder's path cannot be known (`status`)
  Refused,              // a lock or copy in the state folder is no file of the program's own (`path`, `status`)
  AllSlotsTaken,        // no slot is free: `held` by editors running here, `waiting` with copies of this folder
  WriteFailed,          // the copy could not be written (`path`, `status`)
  Damaged,              // a copy of this folder is damaged, and is left as it is (`path`)
};
inline constexpr int kRecoveryTroubles = 7;

struct RecoveryNotice {
  RecoveryTrouble trouble = RecoveryTrouble::NoStateFolder;
  std::string path{};
  FileStatus status{};
  int held = 0;     // AllSlotsTaken: slots other running editors hold
  int waiting = 0;  // ... and slots whose copies of this folder wait to be restored
};

class RecoveryKeeper {
 public:
  explicit RecoveryKeeper(FileService& files) : files_(files) {}

  // Where the copies are kept; empty: the environment names no place, which
  // is a notice. Without a call, as in tests, the program keeps none and
  // says nothing.
  void KeepIn(std::string stateFolder);
  // Seconds since 1970 for the copy's time; the system clock unless a test sets it.
  std::function<std::int64_t()> clock;

  // At start: finds the working folder, takes a free slot of its copies and
  // gives the copy left in it, if any. Nothing when no copies are kept, or
  // no free slot holds a whole copy of this folder.
  std::optional<RecoveryCopy> Open();
  // The copy left as it is and kept no more by this program: a question
  // about it that could not be asked, or was closed unanswered, changes
  // nothing.
  void LetGo();
  // Removes the copy.
  void Discard();

  // Called before every wait for a key. With unsaved edits, writes the world
  // as a save would write it (a stronghold in hand at its origin) when that
  // differs from the copy last written; without them removes the copy. A
  // write that fails is tried again at the next call and stops nothing.
  void Update(const WorldImage& world, const std::optional<HeldCell>& held, bool unsaved, const std::string& file);
  // Once a wait has lasted a moment, and before the program ends: as Update,
  // then the copy put on the disk. Without a slot it tries to take one
  // first, so a copy that could not be kept at start is kept once it can be.
  void Settle(const WorldImage& world, const std::optional<HeldCell>& held, bool unsaved, const std::string& file);

  // Notices not told yet, each kind of trouble once a run.
  std::vector<RecoveryNotice> TakeNotices();
  // True while copies are to be kept but the edits have none: no slot, or
  // the last write failed.
  bool Unkept() const { return wanted_ && (!lock_ || writeFailing_); }

  bool Keeping() const { return lock_ != nullptr; }

 private:
  std::int64_t Now() const;
  void Note(RecoveryNotice notice);
  void Note(RecoveryTrouble trouble, std::string path = "", FileStatus status = {}) {
    Note({trouble, std::move(path), std::move(status)});
  }
  // Takes the first free slot; with `offer`, the first free slot that holds
  // a whole copy of this folder rather than an empty one, and gives the copy.
  std::optional<RecoveryCopy> TakeSlot(bool offer);
  bool Write(bool durable);

  FileService& files_;
  bool wanted_ = false;       // KeepIn was called
  bool folderKnown_ = false;  // Open found the working folder
  std::string stateFolder_;
  std::string folder_;
  std::string copyPath_;
  std::unique_ptr<FileLock> lock_;
  bool onDisk_ = false;        // a copy lies at copyPath_ as far as this program knows
  bool durable_ = true;        // ... and it is on the disk, not only in the system's cache
  bool writeFailing_ = false;  // the last write failed
  WorldBytes written_;         // the world of the copy last written
  std::string writtenFile_;
  WorldBytes scratch_;
  std::vector<RecoveryNotice> notices_;
  bool told_[kRecoveryTroubles] = {};
};

}  // namespace tharn
