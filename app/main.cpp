// The editor on the real machine: an SDL window and the files of the current
// folder.
#include <iostream>

#include "platform/native_file_service.h"
#include "platform/sdl/sdl_host.h"
#include "platform/standard_streams.h"
#include "shell/program.h"

int main() {
  tharn::KeepStandardStreamsBinary();
  tharn::SdlHost host;
  tharn::NativeFileService files;
  tharn::Program program(host, files, std::cout, std::cerr);
  return program.Run();
}
