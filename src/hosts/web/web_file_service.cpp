/*
 * Hands each change to the service that Serving picks for the path, and tells the page of it
 * through the change report. A removal is reported on the spot; a replacement is wrapped, so that
 * its report waits for the commit.
 */
#include "hosts/web/web_file_service.h"

namespace tharn {

namespace {

class ReportedReplacement : public ReplacementFile {
 public:
  ReportedReplacement(std::unique_ptr<ReplacementFile> inner, std::string path,
                      const WebFileService::ChangeReport& changed)
      : inner_(std::move(inner)), path_(std::move(path)), changed_(changed) {}

  FileStatus Write(const std::uint8_t* from, std::size_t n) override { return inner_->Write(from, n); }
  FileStatus Commit(bool& replaced) override { return Reported(inner_->Commit(replaced), replaced); }
  FileStatus CommitCached(bool& replaced) override { return Reported(inner_->CommitCached(replaced), replaced); }

 private:
  FileStatus Reported(FileStatus status, bool replaced) {
    // The report depends on `replaced`, not on the status, which goes back to the caller
    // unaltered. An empty ChangeReport is skipped, as calling it would throw.
    if (replaced && changed_) changed_(path_, true);
    return status;
  }

  std::unique_ptr<ReplacementFile> inner_;
  std::string path_;
  // This refers to the WebFileService's own member, so a replacement must not outlive the service
  // that made it.
  const WebFileService::ChangeReport& changed_;
};

}  // namespace

FileStatus WebFileService::CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  std::unique_ptr<ReplacementFile> inner;
  const FileStatus status = Serving(path).CreateReplacement(path, inner);
  // The inner replacement keeps the service chosen here, even if the user opens a folder before
  // the commit.
  if (status.ok()) file = std::make_unique<ReportedReplacement>(std::move(inner), path, changed_);
  return status;
}

FileStatus WebFileService::CreateOwnReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  std::unique_ptr<ReplacementFile> inner;
  const FileStatus status = Serving(path).CreateOwnReplacement(path, inner);
  if (status.ok()) file = std::make_unique<ReportedReplacement>(std::move(inner), path, changed_);
  return status;
}

FileStatus WebFileService::RemoveFile(const std::string& path) {
  const FileStatus status = Serving(path).RemoveFile(path);
  if (status.ok() && changed_) changed_(path, false);
  return status;
}

}  // namespace tharn
