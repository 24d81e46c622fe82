#include "platform/process_preparation.h"

#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <signal.h>
#endif

#include "platform/process/process.h"

namespace tharn {

#ifdef _WIN32
namespace {

// A stream with nowhere to go: no handle, or one that is no file, pipe or console.
bool Unconnected(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

// A window program starts without a console, so what it writes would go
// nowhere: it takes the console of the program that started it (a command
// prompt), for the streams that are not redirected elsewhere. A console
// program has its console already.
void AttachToStartingConsole() {
  const bool out = Unconnected(STD_OUTPUT_HANDLE), err = Unconnected(STD_ERROR_HANDLE);
  if (!out && !err) return;  // redirected, or a console program's own console
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from no console
  FILE* ignored = nullptr;
  if (out) freopen_s(&ignored, "CONOUT$", "w", stdout);
  if (err) freopen_s(&ignored, "CONOUT$", "w", stderr);
}

}  // namespace
#endif

void PrepareProcess() {
#ifdef _WIN32
  AttachToStartingConsole();  // before the modes: reopening a stream resets its own
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
#else
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, nullptr);
  ReapWatchersAsTheyEnd();
#endif
}

}  // namespace tharn
