#include "support/fault_injection_file_service.h"

namespace tharn::testing {

const char* FileOpName(FileOp op) {
  static constexpr const char* kNames[kFileOpCount] = {
      "open", "read", "close", "create", "write", "flush", "set permissions", "rename", "remove", "list",
      "identify", "permissions"};
  return kNames[static_cast<std::size_t>(op)];
}

FileStatus FaultInjectionFileService::Check(FileOp op) {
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
  FaultyReadableFile(FaultInjectionFileService& service, std::unique_ptr<ReadableFile> target)
      : service_(service), target_(std::move(target)) {}
  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    got = 0;
    const FileStatus injected = service_.Check(FileOp::Read);
    return injected.ok() ? target_->Read(into, n, got) : injected;
  }
  FileStatus Close() override {
    const FileStatus injected = service_.Check(FileOp::Close);
    const FileStatus closed = target_->Close();
    return injected.ok() ? closed : injected;
  }

 private:
  FaultInjectionFileService& service_;
  std::unique_ptr<ReadableFile> target_;
};

class FaultyWritableFile : public WritableFile {
 public:
  FaultyWritableFile(FaultInjectionFileService& service, std::unique_ptr<WritableFile> target)
      : service_(service), target_(std::move(target)) {}
  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    const FileStatus injected = service_.Check(FileOp::Write);
    return injected.ok() ? target_->Write(from, n) : injected;
  }
  FileStatus Flush() override {
    const FileStatus injected = service_.Check(FileOp::Flush);
    return injected.ok() ? target_->Flush() : injected;
  }
  FileStatus SetPermissions(unsigned mode) override {
    const FileStatus injected = service_.Check(FileOp::SetPermissions);
    return injected.ok() ? target_->SetPermissions(mode) : injected;
  }
  FileStatus Close() override {
    const FileStatus injected = service_.Check(FileOp::Close);
    const FileStatus closed = target_->Close();
    return injected.ok() ? closed : injected;
  }

 private:
  FaultInjectionFileService& service_;
  std::unique_ptr<WritableFile> target_;
};

}  // namespace

FileStatus FaultInjectionFileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  opened_.push_back(path);
  FileStatus status = Check(FileOp::Open);
  if (!status.ok()) return status;
  std::unique_ptr<ReadableFile> inner;
  status = target_.OpenForReading(path, inner);
  if (status.ok()) file = std::make_unique<FaultyReadableFile>(*this, std::move(inner));
  return status;
}

FileStatus FaultInjectionFileService::CreateTempFile(const std::string& folder, std::string& path,
                                                     std::unique_ptr<WritableFile>& file) {
  FileStatus status = Check(FileOp::Create);
  if (!status.ok()) return status;
  std::unique_ptr<WritableFile> inner;
  status = target_.CreateTempFile(folder, path, inner);
  if (status.ok()) file = std::make_unique<FaultyWritableFile>(*this, std::move(inner));
  return status;
}

FileStatus FaultInjectionFileService::Rename(const std::string& from, const std::string& to) {
  const FileStatus status = Check(FileOp::Rename);
  return status.ok() ? target_.Rename(from, to) : status;
}

FileStatus FaultInjectionFileService::Remove(const std::string& path) {
  const FileStatus status = Check(FileOp::Remove);
  return status.ok() ? target_.Remove(path) : status;
}

FileStatus FaultInjectionFileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  const FileStatus status = Check(FileOp::List);
  return status.ok() ? target_.ListFolder(folder, names) : status;
}

FileStatus FaultInjectionFileService::Identify(const std::string& path, FileIdentity& identity) {
  const FileStatus status = Check(FileOp::Identify);
  return status.ok() ? target_.Identify(path, identity) : status;
}

FileStatus FaultInjectionFileService::Permissions(const std::string& path, unsigned& mode) {
  const FileStatus status = Check(FileOp::Permissions);
  return status.ok() ? target_.Permissions(path, mode) : status;
}

}  // namespace tharn::testing
