#include "platform/win32/win32_file_service.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace tharn {

// The C library's error numbers still reach the program from code above the
// service (a name that matched nothing, say), so they keep their meaning here.
FileStatus FileStatus::FromErrno(int errorNumber) {
  Kind kind = Kind::Other;
  switch (errorNumber) {
    case ENOENT: case ENOTDIR: kind = Kind::NotFound; break;
    case EACCES: case EPERM: case EROFS: kind = Kind::AccessDenied; break;
    case ENOSPC: kind = Kind::DiskFull; break;
    default: break;
  }
  return Error(kind, std::strerror(errorNumber));
}

namespace {

std::wstring Utf16(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

// The system's own words for an error code, without the full stop and line
// end it puts after them.
std::string SystemWords(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string words = n == 0 ? "Windows error " + std::to_string(code) : Utf8(std::wstring(text, n));
  if (text != nullptr) ::LocalFree(text);
  while (!words.empty() && (words.back() == '.' || words.back() == ' ' || words.back() == '\r' ||
                            words.back() == '\n'))
    words.pop_back();
  return words;
}

FileStatus FromWindowsError(DWORD code) {
  using Kind = FileStatus::Kind;
  switch (code) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_DRIVE: case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return FileStatus::Error(Kind::NotFound, SystemWords(code));
    case ERROR_ACCESS_DENIED: case ERROR_WRITE_PROTECT:
      return FileStatus::Error(Kind::AccessDenied, SystemWords(code));
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL:
      return FileStatus::Error(Kind::DiskFull, SystemWords(code));
    case ERROR_SHARING_VIOLATION: case ERROR_LOCK_VIOLATION:
      return FileStatus::Error(Kind::Other, "The file is in use by another program");
    default:
      return FileStatus::Error(Kind::Other, SystemWords(code));
  }
}

FileStatus LastError() { return FromWindowsError(::GetLastError()); }

// The outcome of a Win32 call that returns nonzero on success.
FileStatus Outcome(BOOL succeeded) { return succeeded ? FileStatus::Ok() : LastError(); }

bool StartsAbsolute(const std::string& path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// The most ReadFile and WriteFile move in one call.
constexpr std::size_t kMaxTransfer = 1u << 30;

// An open handle, closed when its file object goes unless Close came first.
class OpenHandle {
 public:
  explicit OpenHandle(HANDLE handle) : handle_(handle) {}
  ~OpenHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;

  HANDLE get() const { return handle_; }
  FileStatus Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return Outcome(::CloseHandle(handle));
  }

 private:
  HANDLE handle_;
};

class Win32ReadableFile : public ReadableFile {
 public:
  explicit Win32ReadableFile(HANDLE handle) : handle_(handle) {}

  FileStatus Read(std::uint8_t* into, std::size_t n, std::size_t& got) override {
    got = 0;
    while (got < n) {
      DWORD moved = 0;
      const DWORD want = static_cast<DWORD>(std::min(n - got, kMaxTransfer));
      if (!::ReadFile(handle_.get(), into + got, want, &moved, nullptr)) return LastError();
      if (moved == 0) break;
      got += moved;
    }
    return FileStatus::Ok();
  }

  FileStatus Close() override { return handle_.Close(); }

 private:
  OpenHandle handle_;
};

// A new file is marked for deletion as soon as it exists, so that the system
// removes it if the program dies before the file is complete; Close takes the
// mark off just before the file is renamed into place.
class Win32WritableFile : public WritableFile {
 public:
  explicit Win32WritableFile(HANDLE handle) : handle_(handle) { MarkForDeletion(true); }

  FileStatus Write(const std::uint8_t* from, std::size_t n) override {
    std::size_t done = 0;
    while (done < n) {
      DWORD moved = 0;
      const DWORD want = static_cast<DWORD>(std::min(n - done, kMaxTransfer));
      if (!::WriteFile(handle_.get(), from + done, want, &moved, nullptr)) return LastError();
      done += moved;
    }
    return FileStatus::Ok();
  }

  FileStatus Flush() override { return Outcome(::FlushFileBuffers(handle_.get())); }

  // Windows has no permission bits to copy. Its one protection, the read-only
  // attribute, makes the rename over such an output fail, so it is never
  // given to a new file.
  FileStatus SetPermissions(unsigned) override { return FileStatus::Ok(); }

  FileStatus Close() override {
    const FileStatus kept = MarkForDeletion(false);
    const FileStatus closed = handle_.Close();
    return kept.ok() ? closed : kept;
  }

 private:
  FileStatus MarkForDeletion(bool deletion) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deletion ? TRUE : FALSE;
    return Outcome(::SetFileInformationByHandle(handle_.get(), FileDispositionInfo, &disposition,
                                                sizeof disposition));
  }

  OpenHandle handle_;
};

HANDLE OpenExisting(const std::wstring& path, DWORD access, DWORD flags) {
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

}  // namespace

std::wstring Win32FileService::Full(const std::string& path) const {
  if (workingFolder_.empty() || StartsAbsolute(path)) return Utf16(path);
  return Utf16(workingFolder_ + "\\" + path);
}

// Shared with readers only: a file that another program is writing is not
// read half-written.
FileStatus Win32FileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  const std::wstring full = Full(path);
  const HANDLE handle = ::CreateFileW(full.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return FileStatus::Error(FileStatus::Kind::Other, "That is a folder, not a file");
    return FromWindowsError(error);
  }
  auto opened = std::make_unique<Win32ReadableFile>(handle);
  // Devices (CON, NUL, COM1 ...) and pipes would block or never end.
  if (::GetFileType(handle) != FILE_TYPE_DISK)
    return FileStatus::Error(FileStatus::Kind::Other, "That is not a regular file");
  file = std::move(opened);
  return FileStatus::Ok();
}

FileStatus Win32FileService::CreateTempFile(const std::string& folder, std::string& path,
                                            std::unique_ptr<WritableFile>& file) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = ".tharnwold-" + std::to_string(::GetCurrentProcessId()) + "-" +
                             std::to_string(tempSerial_++) + ".tmp";
    const std::string candidate = folder.empty() || folder == "." ? name : folder + "/" + name;
    const HANDLE handle = ::CreateFileW(Full(candidate).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return FromWindowsError(error);
    }
    path = candidate;
    file = std::make_unique<Win32WritableFile>(handle);
    return FileStatus::Ok();
  }
  return FromWindowsError(ERROR_FILE_EXISTS);
}

// An output with the read-only attribute is refused here rather than left to
// the rename, which not every Windows file system refuses. The rename says
// "access denied" also when another program holds the output open; asking
// for the right to delete it tells the two apart.
FileStatus Win32FileService::Rename(const std::string& from, const std::string& to) {
  const std::wstring target = Full(to);
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return FromWindowsError(ERROR_ACCESS_DENIED);
  if (::MoveFileExW(Full(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return FileStatus::Ok();
  const DWORD error = ::GetLastError();
  if (error == ERROR_ACCESS_DENIED) {
    OpenHandle probe(OpenExisting(target, DELETE, 0));
    if (probe.get() == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION)
      return FromWindowsError(ERROR_SHARING_VIOLATION);
  }
  return FromWindowsError(error);
}

FileStatus Win32FileService::Remove(const std::string& path) { return Outcome(::DeleteFileW(Full(path).c_str())); }

FileStatus Win32FileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileExW((Full(folder.empty() ? "." : folder) + L"\\*").c_str(),
                                           FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return LastError();
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8(name));
  } while (::FindNextFileW(search, &found));
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  return error == ERROR_NO_MORE_FILES ? FileStatus::Ok() : FromWindowsError(error);
}

// The volume's serial number and the file's index on it name a file as the
// device and inode do on POSIX systems.
FileStatus Win32FileService::Identify(const std::string& path, FileIdentity& identity) {
  OpenHandle handle(OpenExisting(Full(path), 0, FILE_FLAG_BACKUP_SEMANTICS));
  if (handle.get() == INVALID_HANDLE_VALUE) return LastError();
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle.get(), &info)) return LastError();
  identity = {info.dwVolumeSerialNumber,
              (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  return FileStatus::Ok();
}

// The read-only attribute as permission bits.
FileStatus Win32FileService::Permissions(const std::string& path, unsigned& mode) {
  const DWORD attributes = ::GetFileAttributesW(Full(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  return FileStatus::Ok();
}

}  // namespace tharn
