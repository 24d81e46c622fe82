// tharnwold: the command line beside the editor, for scripts. No window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/posix/posix_file_service.h"

int main(int argc, char** argv) {
  tharn::PosixFileService files;
  const int code = tharn::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), files, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? code : tharn::kExitTrouble;
}
