// A file service that passes every call on to another one, counts the calls
// of each kind and makes a chosen one fail: the Nth open, read, write, commit
// step, ... A failed call does nothing, except that a failed close still
// closes the file underneath and a failed folder sync comes after the rename
// it would have confirmed.
#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

namespace tharn::testing {

// The points at which a call can fail, in the order a load or save meets them.
enum class FileOp : std::uint8_t {
  Open,            // opening a file to read
  Stat,            // asking an opened file what it is (fstat)
  FileType,        // an opened file turns out not to be a regular one
  Size,            // an opened file has grown past any size a caller accepts
  Allocate,        // memory runs out (std::bad_alloc) as a read begins
  Read,
  Close,           // of a file read, and of a replacement before its rename
  Create,          // of a replacement
  SetPermissions,  // the replacement's owner and permissions, before any byte
  Write,
  Flush,           // putting the replacement's contents on the disk
  Link,            // giving the unnamed replacement its temporary name
  Rename,          // the replacement taking the file's name
  SyncFolder,      // confirming the new name; the file is replaced by then
  List,
  Identify,
  Remove,       // of a file
  MakeFolders,
  Lock,
  Canonical,    // finding a folder's canonical path
};
inline constexpr std::size_t kFileOpCount = 20;
const char* FileOpName(FileOp op);

// The size an opened file reports when its Size call is the one chosen.
inline constexpr std::uint64_t kGrownSize = 3'000'000'000;

class FaultInjectionFileService : public FileService {
 public:
  explicit FaultInjectionFileService(FileService& target) : target_(target) {}

  // The `nth` call of `op` from now on (counted from 1) fails with `error`
  // (Size and Allocate fail in their own way).
  void FailCall(FileOp op, int nth, FileStatus error = FileStatus::FromErrno(EIO)) {
    fault_ = Fault{op, Calls(op) + nth, std::move(error)};
  }
  int Calls(FileOp op) const { return calls_[static_cast<std::size_t>(op)]; }
  bool FaultHit() const { return faultHit_; }
  // Every path given to OpenForReading, in order.
  const std::vector<std::string>& Opened() const { return opened_; }
  // Every path given to CreateReplacement that it took, in order.
  const std::vector<std::string>& Replaced() const { return replaced_; }

  // Counts a call of `op`; the injected error when it is the chosen one.
  FileStatus Check(FileOp op);
  // Counts a call of `op` and makes it: `call` is not made when `op` is to fail.
  template <typename Call>
  FileStatus Pass(FileOp op, Call call) {
    const FileStatus injected = Check(op);
    return injected.ok() ? call() : injected;
  }

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
  FileStatus CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  FileStatus Identify(const std::string& path, FileIdentity& identity) override;
  std::string CurrentFolder() override { return target_.CurrentFolder(); }
  FileStatus RemoveFile(const std::string& path) override;
  FileStatus MakeFolders(const std::string& path) override;
  FileStatus LockFile(const std::string& path, std::unique_ptr<FileLock>& lock, bool& heldElsewhere) override;
  FileStatus OpenOwnFile(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
  FileStatus CreateOwnReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) override;
  FileStatus CanonicalFolder(const std::string& folder, std::string& canonical) override;

 private:
  struct Fault {
    FileOp op;
    int nth;
    FileStatus error;
  };

  FileService& target_;
  std::array<int, kFileOpCount> calls_{};
  std::optional<Fault> fault_;
  bool faultHit_ = false;
  std::vector<std::string> opened_;
  std::vector<std::string> replaced_;
};

}  // namespace tharn::testing
