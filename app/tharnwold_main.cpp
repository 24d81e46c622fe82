// tharnwold: the command line beside the editor, for scripts. No window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/command_arguments.h"
#include "platform/files/native_file_service.h"
#include "platform/process_preparation.h"

int main(int argc, char** argv) {
  tharn::PrepareProcess();
  tharn::NativeFileService files;
  const int code = tharn::RunCommandLine(tharn::ArgumentsOf(argc, argv), files, std::cout, std::cerr);
  // Output that did not arrive (a full disk, a closed pipe) is trouble too.
  if (!std::cout.flush()) {
    std::cerr << "tharnwold: standard output: it could not be written.\n";
    return tharn::kExitTrouble;
  }
  return code;
}
