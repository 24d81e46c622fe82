/*
 * Finds the folder of the running executable as UTF-8, without a trailing separator, or gives an
 * empty string on failure.
 */
#include <windows.h>

#include <vector>

#include "platform/files/data_folders.h"
#include "platform/files/win32/utf16.h"

namespace tharn {

std::string ExecutableFolder() {
  std::vector<wchar_t> path(32768);
  const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // A result that fills the buffer was cut short.
  if (n == 0 || n >= path.size()) return "";
  const std::string full = Utf8(std::wstring(path.data(), n));
  const std::size_t separator = full.find_last_of("\\/");
  return separator == std::string::npos ? "" : full.substr(0, separator);
}

}  // namespace tharn
