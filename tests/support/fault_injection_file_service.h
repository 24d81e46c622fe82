// A file service that passes every call on to another one, counts the calls
// of each kind and makes a chosen one fail: the Nth open, read, write, flush,
// rename, close, ... A failed call does nothing, except that a failed close
// still closes the file underneath.
#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_service.h"

namespace tharn::testing {

enum class FileOp : std::uint8_t {
  Open, Read, Close, Create, Write, Flush, SetPermissions, Rename, Remove, List, Identify, Permissions,
};
inline constexpr std::size_t kFileOpCount = 12;
const char* FileOpName(FileOp op);

class FaultInjectionFileService : public FileService {
 public:
  explicit FaultInjectionFileService(FileService& target) : target_(target) {}

  // The `nth` call of `op` from now on (counted from 1) fails with `error`.
  void FailCall(FileOp op, int nth, FileStatus error = FileStatus::FromErrno(EIO)) {
    fault_ = Fault{op, Calls(op) + nth, std::move(error)};
  }
  int Calls(FileOp op) const { return calls_[static_cast<std::size_t>(op)]; }
  bool FaultHit() const { return faultHit_; }
  // Every path given to OpenForReading, in order.
  const std::vector<std::string>& Opened() const { return opened_; }
  // The path of every new file CreateTempFile made, in order.
  const std::vector<std::string>& Created() const { return created_; }

  // Counts a call of `op`; the injected error when it is the chosen one.
  FileStatus Check(FileOp op);
  // Counts a call of `op` and makes it: `call` is not made when `op` is to fail.
  template <typename Call>
  FileStatus Pass(FileOp op, Call call) {
    const FileStatus injected = Check(op);
    return injected.ok() ? call() : injected;
  }

  FileStatus OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) override;
  FileStatus CreateTempFile(const std::string& folder, std::string& path,
                            std::unique_ptr<WritableFile>& file) override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  FileStatus Remove(const std::string& path) override;
  FileStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  FileStatus Identify(const std::string& path, FileIdentity& identity) override;
  FileStatus Permissions(const std::string& path, unsigned& mode) override;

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
  std::vector<std::string> created_;
};

}  // namespace tharn::testing
