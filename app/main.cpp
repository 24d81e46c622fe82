// The editor on the real machine: an SDL window and the files of the folder
// the command line names (the current folder without one).
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files/native_file_service.h"
#include "platform/sdl/sdl_host.h"
#include "platform/state_folder.h"
#include "platform/standard_streams.h"
#include "shell/command_line.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  tharn::KeepStandardStreamsBinary();
  tharn::NativeFileService here;
  const tharn::CommandLine line = tharn::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), here);
  if (line.action != tharn::CommandLine::Action::Run) return tharn::AnswerCommandLine(line, std::cout, std::cerr);

  tharn::SdlHost host({line.fullScreen, line.scale});
  tharn::NativeFileService files(line.folder);
  tharn::Program program(host, files, std::cout, std::cerr);
  program.KeepRecoveryCopiesIn(tharn::StateFolder([](const char* name) { return std::getenv(name); }));
  return program.Run();
}
