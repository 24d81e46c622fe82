// tharnwold: the command line beside the editor, for scripts. No window.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/files/native_file_service.h"
#include "platform/standard_streams.h"
#include "platform/state_folder.h"

int main(int argc, char** argv) {
  tharn::KeepStandardStreamsBinary();
  tharn::NativeFileService files;
  const std::string stateFolder = tharn::StateFolder([](const char* name) { return std::getenv(name); });
  const int code =
      tharn::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), files, std::cout, std::cerr, stateFolder);
  // Output that did not arrive (a full disk, a closed pipe) is trouble too.
  if (!std::cout.flush()) {
    std::cerr << "tharnwold: standard output: it could not be written.\n";
    return tharn::kExitTrouble;
  }
  return code;
}
