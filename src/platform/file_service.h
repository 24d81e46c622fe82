// The file service the world files use. (Filled in by the world-files work.)
#pragma once

namespace tharn {

class FileService {
 public:
  virtual ~FileService() = default;
};

class PosixFileService : public FileService {};

}  // namespace tharn
