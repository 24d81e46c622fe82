// The editor on the real machine: an SDL window and the files of the current
// folder.
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/native_file_service.h"
#include "platform/sdl/sdl_host.h"
#include "shell/program.h"

int main() {
#ifdef _WIN32
  // The program writes its own line ends ("\r\n" in a run-time error report,
  // "\n" elsewhere); the C library must not put a CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  tharn::SdlHost host;
  tharn::NativeFileService files;
  tharn::Program program(host, files, std::cout, std::cerr);
  return program.Run();
}
