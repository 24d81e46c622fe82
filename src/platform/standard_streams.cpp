#include "platform/standard_streams.h"

#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace tharn {

void KeepStandardStreamsBinary() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

#ifdef _WIN32
namespace {

// A stream with nowhere to go: no handle, or one that is no file, pipe or console.
bool Unconnected(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

}  // namespace
#endif

void AttachToStartingConsole() {
#ifdef _WIN32
  const bool out = Unconnected(STD_OUTPUT_HANDLE), err = Unconnected(STD_ERROR_HANDLE);
  if (!out && !err) return;  // redirected, or a console program's own console
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from no console
  FILE* ignored = nullptr;
  if (out) freopen_s(&ignored, "CONOUT$", "w", stdout);
  if (err) freopen_s(&ignored, "CONOUT$", "w", stderr);
#endif
}

}  // namespace tharn
