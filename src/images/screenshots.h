// Pictures of the screen on PrintScreen: page 0 as a 640 x 480 PNG named
// tharnwold-NNNN.png, with the first number no file of the working folder
// has, written through the file service like every other file.
#pragma once

#include "platform/text_sink.h"
#include <string>
#include <utility>
#include <vector>

#include "machine/graphics/graph_device.h"
#include "platform/files/file_service.h"

namespace tharn {

// The first name of the form tharnwold-NNNN.png, from 0001 on, that none of
// `taken` has in any case (the program matches names without regard to case).
std::string FirstFreeScreenshotName(const std::vector<std::string>& taken);

// The picture `name` of the folder `workFolder` as the user can type it in
// `startFolder`, where the program was started (both full paths): relative
// when the work folder is that folder or lies inside it, else the full path.
// No start folder known: the bare name.
std::string ShownScreenshotPath(const std::string& startFolder, const std::string& workFolder,
                                const std::string& name);

class Screenshots {
 public:
  // `programName` begins the line of a failure.
  Screenshots(GraphDevice& graph, FileService& files, TextSink& out, TextSink& err, std::string programName)
      : graph_(graph), files_(files), out_(out), err_(err), programName_(std::move(programName)) {}

  // Writes the picture and prints its path on standard output; a failure is
  // one line on standard error, and the program goes on either way.
  void Save();

  // The full path of the folder the program was started in, which the
  // printed paths are relative to.
  std::string startFolder;

 private:
  FileStatus Write(const std::string& name, const std::vector<std::uint8_t>& png);

  GraphDevice& graph_;
  FileService& files_;
  TextSink& out_;
  TextSink& err_;
  std::string programName_;
};

}  // namespace tharn
