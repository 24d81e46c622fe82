#include <windows.h>

#include <vector>

#include "platform/files/data_folders.h"
#include "platform/files/win32/utf16.h"

namespace tharn {

std::string ExecutableFolder() {
  std::vector<wchar_t> path(32768);
  const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (n == 0 || n >= path.size()) return "";
  const std::string full = Utf8(std::wstring(path.data(), n));
  const std::size_t separator = full.find_last_of("\\/");
  return separator == std::string::npos ? "" : full.substr(0, separator);
}

std::string UserDataFolder() {
  std::vector<wchar_t> value(32768);
  const DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), static_cast<DWORD>(value.size()));
  return n == 0 || n >= value.size() ? "" : Utf8(std::wstring(value.data(), n));
}

// Folder by folder from the top; the drive or the server's share is there.
FileStatus MakeFolders(const std::string& path) {
  const std::wstring wide = Utf16(path);
  for (std::size_t end = wide.find_first_of(L"\\/", 1);; end = wide.find_first_of(L"\\/", end + 1)) {
    const std::wstring folder = wide.substr(0, end);
    const bool drive = folder.size() == 2 && folder[1] == L':';
    if (!folder.empty() && !drive && !::CreateDirectoryW(folder.c_str(), nullptr)) {
      const DWORD error = ::GetLastError();
      if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED)  // a share's root denies
        return FileStatus::Error(FileStatus::Kind::Other, "cannot make the folder " + Utf8(folder));
    }
    if (end == std::wstring::npos) break;
  }
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return FileStatus::Error(FileStatus::Kind::NoSuchFolder, path);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FileStatus::Error(FileStatus::Kind::NotAFolder, path);
  return FileStatus::Ok();
}

}  // namespace tharn
