/*
 * Wraps each replacement file the serving file service creates, so that a commit that puts the
 * file in place also passes its path to the saved callback.
 */
#include "platform/web/web_file_service.h"

namespace tharn {

namespace {

class ReportedReplacement : public ReplacementFile {
 public:
  ReportedReplacement(std::unique_ptr<ReplacementFile> inner, std::string path,
                      const std::function<void(const std::string&)>& saved)
      : inner_(std::move(inner)), path_(std::move(path)), saved_(saved) {}

  FileStatus Write(const std::uint8_t* from, std::size_t n) override { return inner_->Write(from, n); }
  FileStatus Commit(bool& replaced) override {
    const FileStatus status = inner_->Commit(replaced);
    // Goes by replaced, not by status: a file already in place is reported even if Commit returns
    // an error.
    if (replaced && saved_) saved_(path_);
    return status;
  }

 private:
  std::unique_ptr<ReplacementFile> inner_;
  std::string path_;
  // Refers to the service's own callback, so the service must outlive its replacements.
  const std::function<void(const std::string&)>& saved_;
};

}  // namespace

FileStatus WebFileService::CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  std::unique_ptr<ReplacementFile> inner;
  const FileStatus status = Serving().CreateReplacement(path, inner);
  if (status.ok()) file = std::make_unique<ReportedReplacement>(std::move(inner), path, saved_);
  return status;
}

}  // namespace tharn
