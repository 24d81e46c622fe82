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

// A file of the target service behind the fault injector. A failed close
// still closes the file underneath.
template <typename Interface>
class FaultyFile : public Interface {
 public:
  FaultyFile(FaultInjectionFileService& service, std::unique_ptr<Interface> target)
      : service_(service), target_(std::move(target)) {}

  FileStatus Close() override {
    const FileStatus injected = service_.Check(FileOp::Close);
    const FileStatus closed = target_->Close();
    return injected.ok() ? closed : injected;
  }

 protected:
  FaultInjectionFileService& service_;
  std::unique_ptr<Interface> target_;
};

class FaultyReadableFile : public FaultyFile<ReadableFile> {
 public:
  using FaultyFile::FaultyFile;
  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    got = 0;
    return service_.Pass(FileOp::Read, [&] { return target_->Read(into, n, got); });
  }
};

class FaultyWritableFile : public FaultyFile<WritableFile> {
 public:
  using FaultyFile::FaultyFile;
  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    return service_.Pass(FileOp::Write, [&] { return target_->Write(from, n); });
  }
  FileStatus Flush() override {
    return service_.Pass(FileOp::Flush, [&] { return target_->Flush(); });
  }
  FileStatus SetPermissions(unsigned mode) override {
    return service_.Pass(FileOp::SetPermissions, [&] { return target_->SetPermissions(mode); });
  }
};

}  // namespace

FileStatus FaultInjectionFileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  opened_.push_back(path);
  return Pass(FileOp::Open, [&] {
    std::unique_ptr<ReadableFile> inner;
    const FileStatus status = target_.OpenForReading(path, inner);
    if (status.ok()) file = std::make_unique<FaultyReadableFile>(*this, std::move(inner));
    return status;
  });
}

FileStatus FaultInjectionFileService::CreateTempFile(const std::string& folder, std::string& path,
                                                     std::unique_ptr<WritableFile>& file) {
  return Pass(FileOp::Create, [&] {
    std::unique_ptr<WritableFile> inner;
    const FileStatus status = target_.CreateTempFile(folder, path, inner);
    if (!status.ok()) return status;
    created_.push_back(path);
    file = std::make_unique<FaultyWritableFile>(*this, std::move(inner));
    return status;
  });
}

FileStatus FaultInjectionFileService::Rename(const std::string& from, const std::string& to) {
  return Pass(FileOp::Rename, [&] { return target_.Rename(from, to); });
}

FileStatus FaultInjectionFileService::Remove(const std::string& path) {
  return Pass(FileOp::Remove, [&] { return target_.Remove(path); });
}

FileStatus FaultInjectionFileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  return Pass(FileOp::List, [&] { return target_.ListFolder(folder, names); });
}

FileStatus FaultInjectionFileService::Identify(const std::string& path, FileIdentity& identity) {
  return Pass(FileOp::Identify, [&] { return target_.Identify(path, identity); });
}

FileStatus FaultInjectionFileService::Permissions(const std::string& path, unsigned& mode) {
  return Pass(FileOp::Permissions, [&] { return target_.Permissions(path, mode); });
}

}  // namespace tharn::testing
