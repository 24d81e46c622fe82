// tharnwold: the command line beside the editor, for scripts. No window.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/command_arguments.h"
#include "platform/files/native_file_service.h"
#include "platform/process_preparation.h"
#include "platform/user_folders.h"

namespace {

// THARN_TEMP_FILES=named makes every save write a named temp file, as on
// file systems without unnamed ones (NFS, CIFS, macOS): for the tests of
// writers that share a folder.
std::unique_ptr<tharn::NativeFileService> MakeFileService() {
#ifndef _WIN32
  const char* temps = std::getenv("THARN_TEMP_FILES");
  if (temps != nullptr && std::string(temps) == "named")
    return std::make_unique<tharn::NativeFileService>("", tharn::PosixFileService::TempFiles::Named);
#endif
  return std::make_unique<tharn::NativeFileService>();
}

}  // namespace

int main(int argc, char** argv) {
  tharn::PrepareProcess();
  const std::unique_ptr<tharn::NativeFileService> files = MakeFileService();
  const std::string stateFolder = tharn::StateFolder(tharn::ProcessEnvironment);
  const int code = tharn::RunCommandLine(tharn::ArgumentsOf(argc, argv), *files, std::cout, std::cerr, stateFolder,
                                         tharn::WhyNoStateFolder(tharn::ProcessEnvironment));
  // Output that did not arrive (a full disk, a closed pipe) is trouble too.
  if (!std::cout.flush()) {
    std::cerr << "tharnwold: standard output: it could not be written.\n";
    return tharn::kExitTrouble;
  }
  return code;
}
