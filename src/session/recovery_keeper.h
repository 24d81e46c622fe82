// Keeps the recovery copy of the working folder current: written whenever
// the world with unsaved edits changed, removed once the world matches its
// file again. A program holds the lock of its folder's copy while it runs, so
// a second program in the same folder leaves the copy alone.
//
// The copy goes through the file service's replacement, so it is the last
// copy or the new one whole, whenever the program ends. It is not synced to
// the disk: a pass must stay cheap, and the copy is there for the program's
// own end (Q, a kill, a crash), which leaves the system's cache intact.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "session/recovery_copy.h"
#include "world/formats/world_exchange.h"
#include "world/world_image.h"

namespace tharn {

class RecoveryKeeper {
 public:
  explicit RecoveryKeeper(FileService& files) : files_(files), exchange_(files) {}

  // Where the copies are kept. Empty, as at first, keeps none.
  void KeepIn(std::string stateFolder) { stateFolder_ = std::move(stateFolder); }
  // Seconds since 1970 for the copy's time; the system clock unless a test sets it.
  std::function<std::int64_t()> clock;

  // At start: takes the lock of the working folder's copy and gives the copy
  // found there. Nothing when no copies are kept, the lock is held by
  // another program (which then keeps the copy, not this one), or there is
  // no whole copy of this folder.
  std::optional<RecoveryCopy> Open();
  // The copy left as it is and kept no more by this program: a question
  // about it that could not be asked changes nothing.
  void LetGo();
  // Removes the copy.
  void Discard();

  // Called before every wait for a key. With unsaved edits, writes the world
  // as a save would write it (a stronghold in hand at its origin) when that
  // differs from the copy last written; without them removes the copy. A
  // write that fails is tried again at the next call and stops nothing.
  void Update(WorldImage& world, const std::optional<HeldCell>& held, bool unsaved, const std::string& file);

  bool Keeping() const { return lock_ != nullptr; }
  // The copy's path, once Open has found the working folder.
  const std::string& CopyPath() const { return copyPath_; }

 private:
  std::int64_t Now() const;

  FileService& files_;
  WorldExchange exchange_;
  std::string stateFolder_;
  std::string folder_;
  std::string copyPath_;
  std::unique_ptr<FileLock> lock_;
  bool onDisk_ = false;           // a copy lies at copyPath_ as far as this program knows
  std::vector<std::uint8_t> written_;  // the blocks of the copy last written
  std::string writtenFile_;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace tharn
