/*
 * Puts numbered checkpoints in front of the calls of another file service. Each checkpoint goes
 * through Check, which counts it and compares the count with the one armed fault; Pass adds the
 * real call, made only when the check succeeds. Opened files and replacements are handed out in
 * wrappers that refer back to the service, so their reads, writes and commit steps share its
 * counters and its fault. The service must therefore outlive the files it hands out.
 */
#include "support/fault_injection_file_service.h"

#include <new>

namespace tharn::testing {

// The names are indexed by the enum's value, so their order must be that of FileOp: Allocate is 4
// and finds "allocate". A new FileOp needs its name at the same place and a larger kFileOpCount.
const char* FileOpName(FileOp op) {
  static constexpr const char* kNames[kFileOpCount] = {
      "open",  "stat",  "file type", "size", "allocate", "read",        "close", "create",
      "set permissions", "write", "flush", "link", "rename", "sync folder", "list", "identify", "remove", "make folders", "lock", "canonical"};
  return kNames[static_cast<std::size_t>(op)];
}

FileStatus FaultInjectionFileService::Check(FileOp op) {
  // Counted before the comparison, so the first call is number 1. FailCall arms an absolute
  // number: after two opens, nth 1 is stored as 3, which the next open reaches. As the count only
  // rises, an armed fault strikes once without being cleared.
  const int call = ++calls_[static_cast<std::size_t>(op)];
  if (fault_ && fault_->op == op && fault_->nth == call) {
    faultHit_ = true;
    return fault_->error;
  }
  return FileStatus::Ok();
}

namespace {

class FaultyReadableFile : public ReadableFile {
 public:
  // Takes over the opened target; the service is only referred to.
  FaultyReadableFile(FaultInjectionFileService& service, std::unique_ptr<ReadableFile> target)
      : service_(service), target_(std::move(target)) {}

  std::uint64_t Size() override {
    // Size returns no status, so the injected error is dropped and the huge size stands for the
    // failure.
    return service_.Check(FileOp::Size).ok() ? target_->Size() : kGrownSize;
  }
  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    got = 0;
    // Each Read passes two checkpoints, Allocate and then Read. When Allocate strikes, the
    // exception leaves got at 0 and the Read is not counted.
    if (!service_.Check(FileOp::Allocate).ok()) throw std::bad_alloc();
    return service_.Pass(FileOp::Read, [&] { return target_->Read(into, n, got); });
  }
  // A failed close still closes the file underneath.
  FileStatus Close() override {
    // Both calls are made before either result is looked at; the injected error wins over the
    // target's own.
    const FileStatus injected = service_.Check(FileOp::Close);
    const FileStatus closed = target_->Close();
    return injected.ok() ? closed : injected;
  }

 private:
  FaultInjectionFileService& service_;
  std::unique_ptr<ReadableFile> target_;
};

// The steps of a commit as the POSIX service takes them. A step that fails
// before the rename leaves the replacement uncommitted, which the target
// then drops; the folder's sync can only fail once the rename is done.
class FaultyReplacementFile : public ReplacementFile {
 public:
  FaultyReplacementFile(FaultInjectionFileService& service, std::unique_ptr<ReplacementFile> target)
      : service_(service), target_(std::move(target)) {}

  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    return service_.Pass(FileOp::Write, [&] { return target_->Write(from, n); });
  }
  FileStatus Commit(bool& replaced) override { return Finish(true, replaced); }
  // Without the flush and the folder sync.
  FileStatus CommitCached(bool& replaced) override { return Finish(false, replaced); }

 private:
  // The steps up to the rename are only checkpoints here; the target does the real work in one
  // call after all of them have passed.
  FileStatus Finish(bool durable, bool& replaced) {
    replaced = false;
    for (FileOp step : {FileOp::Flush, FileOp::Link, FileOp::Close, FileOp::Rename}) {
      // A cached commit skips Flush without counting it, so Calls(FileOp::Flush) rises for durable
      // commits only.
      if (step == FileOp::Flush && !durable) continue;
      // Close shares its counter with files being read: after one read file was closed, the close
      // in the next commit is call 2.
      const FileStatus injected = service_.Check(step);
      if (!injected.ok()) {
        // From here on the wrapper has no target, so no Write or Commit may follow a commit that
        // failed at a checkpoint.
        target_.reset();
        return injected;
      }
    }
    const FileStatus committed = durable ? target_->Commit(replaced) : target_->CommitCached(replaced);
    if (!committed.ok() || !durable) return committed;
    // An error from here leaves replaced as the target's commit set it, so a caller can see a
    // failed status together with a replaced file.
    return service_.Check(FileOp::SyncFolder);
  }

  FaultInjectionFileService& service_;
  std::unique_ptr<ReplacementFile> target_;
};

}  // namespace

FileStatus FaultInjectionFileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  // Noted before the checkpoint, so a path whose open fails is listed too.
  opened_.push_back(path);
  return Pass(FileOp::Open, [&] {
    std::unique_ptr<ReadableFile> inner;
    FileStatus status = target_.OpenForReading(path, inner);
    // Stat and FileType are counted only once the target has opened the file. If one of them
    // fails, inner is destroyed on return and the caller's file stays untouched.
    if (status.ok()) status = Check(FileOp::Stat);
    if (status.ok()) status = Check(FileOp::FileType);
    if (status.ok()) file = std::make_unique<FaultyReadableFile>(*this, std::move(inner));
    return status;
  });
}

FileStatus FaultInjectionFileService::CreateReplacement(const std::string& path,
                                                        std::unique_ptr<ReplacementFile>& file) {
  return Pass(FileOp::Create, [&] {
    std::unique_ptr<ReplacementFile> inner;
    FileStatus status = target_.CreateReplacement(path, inner);
    if (status.ok()) status = Check(FileOp::SetPermissions);
    if (!status.ok()) return status;
    // Noted only after both checkpoints, so a replacement refused at Create or SetPermissions is
    // not listed.
    replaced_.push_back(path);
    file = std::make_unique<FaultyReplacementFile>(*this, std::move(inner));
    return status;
  });
}

FileStatus FaultInjectionFileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  // With an injected error the target is not asked, so names keeps what the caller had in it.
  return Pass(FileOp::List, [&] { return target_.ListFolder(folder, names); });
}

FileStatus FaultInjectionFileService::Identify(const std::string& path, FileIdentity& identity) {
  return Pass(FileOp::Identify, [&] { return target_.Identify(path, identity); });
}

FileStatus FaultInjectionFileService::RemoveFile(const std::string& path) {
  return Pass(FileOp::Remove, [&] { return target_.RemoveFile(path); });
}

FileStatus FaultInjectionFileService::MakeFolders(const std::string& path) {
  return Pass(FileOp::MakeFolders, [&] { return target_.MakeFolders(path); });
}

FileStatus FaultInjectionFileService::LockFile(const std::string& path, std::unique_ptr<FileLock>& lock,
                                               bool& heldElsewhere) {
  // Set before the checkpoint, because an injected error skips the target and would leave the
  // caller's old value standing.
  heldElsewhere = false;
  return Pass(FileOp::Lock, [&] { return target_.LockFile(path, lock, heldElsewhere); });
}

// The program's own files fail at the same points as the user's.
FileStatus FaultInjectionFileService::OpenOwnFile(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  // Shares the Open, Stat and FileType counters with OpenForReading, so an nth open counts both
  // kinds; the path is not added to opened_.
  return Pass(FileOp::Open, [&] {
    std::unique_ptr<ReadableFile> inner;
    FileStatus status = target_.OpenOwnFile(path, inner);
    if (status.ok()) status = Check(FileOp::Stat);
    if (status.ok()) status = Check(FileOp::FileType);
    if (status.ok()) file = std::make_unique<FaultyReadableFile>(*this, std::move(inner));
    return status;
  });
}

FileStatus FaultInjectionFileService::CreateOwnReplacement(const std::string& path,
                                                           std::unique_ptr<ReplacementFile>& file) {
  return Pass(FileOp::Create, [&] {
    std::unique_ptr<ReplacementFile> inner;
    FileStatus status = target_.CreateOwnReplacement(path, inner);
    if (status.ok()) status = Check(FileOp::SetPermissions);
    if (!status.ok()) return status;
    // Goes into the same list as the paths of CreateReplacement.
    replaced_.push_back(path);
    file = std::make_unique<FaultyReplacementFile>(*this, std::move(inner));
    return status;
  });
}

FileStatus FaultInjectionFileService::CanonicalFolder(const std::string& folder, std::string& canonical) {
  return Pass(FileOp::Canonical, [&] { return target_.CanonicalFolder(folder, canonical); });
}

}  // namespace tharn::testing
