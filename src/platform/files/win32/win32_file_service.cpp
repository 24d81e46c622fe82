#include "platform/files/win32/win32_file_service.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/files/temp_file_names.h"
#include "platform/files/win32/utf16.h"

namespace tharn {

namespace {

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
  Kind kind = Kind::Other;
  switch (code) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_DRIVE: case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: case ERROR_DIRECTORY:  // the last: a file where a folder was wanted
      kind = Kind::NotFound; break;
    case ERROR_ACCESS_DENIED: kind = Kind::AccessDenied; break;
    case ERROR_WRITE_PROTECT: kind = Kind::WriteProtected; break;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: kind = Kind::DiskFull; break;
    case ERROR_FILE_TOO_LARGE: kind = Kind::TooLarge; break;
    case ERROR_SHARING_VIOLATION: case ERROR_LOCK_VIOLATION:
      return FileStatus::Error(Kind::Other, "The file is in use by another program");
    default: break;
  }
  return FileStatus::Error(kind, SystemWords(code));
}

FileStatus LastError() { return FromWindowsError(::GetLastError()); }

// The last error of a call on `path`. A file named as a folder on the way
// ("l1.sna\\x") is a path not found to Windows but an invalid name to Wine:
// both are told as not found, so that the caller can name the file that is
// no folder.
FileStatus LastErrorOn(const std::wstring& path) {
  const DWORD code = ::GetLastError();
  if (code == ERROR_INVALID_NAME || code == ERROR_DIRECTORY) {
    for (std::size_t end = path.find_last_of(L"\\/"); end != std::wstring::npos && end > 0;
         end = path.find_last_of(L"\\/", end - 1)) {
      const DWORD attributes = ::GetFileAttributesW(path.substr(0, end).c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES) continue;
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FromWindowsError(ERROR_PATH_NOT_FOUND);
      break;
    }
  }
  return FromWindowsError(code);
}

// The outcome of a Win32 call that returns nonzero on success.
FileStatus Outcome(BOOL succeeded) { return succeeded ? FileStatus::Ok() : LastError(); }

bool StartsAbsolute(const std::string& path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// The full path of `path` as the system resolves it, drive and ".." included.
FileStatus FullPathOf(const std::wstring& path, std::wstring& full) {
  const DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return LastError();
  full.assign(n, L'\0');
  const DWORD written = ::GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return LastError();
  full.resize(written);
  return FileStatus::Ok();
}

// The path of the file an open handle leads to, links followed.
FileStatus FinalPathOf(HANDLE handle, std::wstring& path) {
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  const DWORD n = ::GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n == 0) return LastError();
  path.assign(n, L'\0');
  const DWORD written = ::GetFinalPathNameByHandleW(handle, path.data(), n, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (written == 0 || written >= n) return LastError();
  path.resize(written);
  return FileStatus::Ok();
}

std::wstring FolderOfFull(const std::wstring& full) {
  const std::size_t separator = full.find_last_of(L"\\/");
  return separator == std::wstring::npos ? L"." : full.substr(0, separator);
}

// The most ReadFile and WriteFile move in one call.
constexpr std::size_t kMaxTransfer = 1u << 30;

// An open handle, closed when its owner goes unless Close came first.
class OpenHandle {
 public:
  explicit OpenHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~OpenHandle() {
    if (open()) ::CloseHandle(handle_);
  }
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;

  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  HANDLE Release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  FileStatus Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return Outcome(::CloseHandle(handle));
  }

 private:
  HANDLE handle_;
};

HANDLE OpenExisting(const std::wstring& path, DWORD access, DWORD share, DWORD flags) {
  return ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, flags, nullptr);
}
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What a name that is no regular file is refused with: a folder, or a device
// (CON, NUL, COM1 ...) or pipe, which would block or never end.
FileStatus TypeRefusal(HANDLE handle, DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileStatus::Error(FileStatus::Kind::IsFolder, "Is a folder");
  if (handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_DISK)
    return FileStatus::Error(FileStatus::Kind::NotRegularFile, "Not a regular file");
  return FileStatus::Ok();
}

class Win32ReadableFile : public ReadableFile {
 public:
  Win32ReadableFile(HANDLE handle, std::uint64_t size) : handle_(handle), size_(size) {}

  std::uint64_t Size() override { return size_; }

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
  std::uint64_t size_;
};

// The new contents are marked for deletion from the moment the temp file
// exists, so that the system removes it if the program dies before Commit;
// the mark comes off only just before the file, still open, takes its name.
class Win32ReplacementFile : public ReplacementFile {
 public:
  Win32ReplacementFile(HANDLE handle, std::wstring tempPath, std::wstring target)
      : handle_(handle), tempPath_(std::move(tempPath)), target_(std::move(target)) {}

  // Unmarked but not renamed: the temp file is removed by name.
  ~Win32ReplacementFile() override {
    if (!unmarked_) return;
    handle_.Close();
    ::DeleteFileW(tempPath_.c_str());
  }

  FileStatus MarkForDeletion(bool deletion) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deletion ? TRUE : FALSE;
    const FileStatus status = Outcome(
        ::SetFileInformationByHandle(handle_.get(), FileDispositionInfo, &disposition, sizeof disposition));
    if (status.ok()) unmarked_ = !deletion;
    return status;
  }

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

  // The second flush puts the new name on the disk with the file's own
  // records; Windows has no folder to sync.
  FileStatus Commit(bool& replaced) override {
    replaced = false;
    FileStatus status = Outcome(::FlushFileBuffers(handle_.get()));
    if (status.ok()) status = MarkForDeletion(false);
    if (status.ok()) status = Rename();
    if (!status.ok()) return status;  // the destructor removes the temp file
    unmarked_ = false;
    replaced = true;
    status = Outcome(::FlushFileBuffers(handle_.get()));
    const FileStatus closed = handle_.Close();
    return status.ok() ? closed : status;
  }

 private:
  // The rename says "access denied" also when another program holds the
  // file open; asking for the right to delete it tells the two apart.
  FileStatus Rename() {
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + target_.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(target_.size() * sizeof(wchar_t));
    std::copy(target_.begin(), target_.end(), rename->FileName);
    if (::SetFileInformationByHandle(handle_.get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
      return FileStatus::Ok();
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
      OpenHandle probe(OpenExisting(target_, DELETE, kShareAll, 0));
      if (!probe.open() && ::GetLastError() == ERROR_SHARING_VIOLATION)
        return FromWindowsError(ERROR_SHARING_VIOLATION);
    }
    return FromWindowsError(error);
  }

  OpenHandle handle_;
  std::wstring tempPath_;
  std::wstring target_;
  bool unmarked_ = false;  // the deletion mark is off and the rename not made
};

// Seconds since `written`, a file time of the system's clock.
std::int64_t SecondsSince(const FILETIME& written) {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& t) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (ticks(now) - ticks(written)) / 10000000;  // 100 ns ticks
}

// Only regular files whose name is exactly one of ours, as the rule beside the
// file service says. A writer's temp file is open without sharing (and marked
// for deletion) until its rename, which is its lock: it refuses to go.
void RemoveStaleTempFiles(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search =
      ::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    long pid = 0;
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
    if (!IsTempFileName(Utf8(found.cFileName), pid)) continue;
    if (MayRemoveTempFile(true, SecondsSince(found.ftLastWriteTime)))
      ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

}  // namespace

std::wstring Win32FileService::Full(const std::string& path) const {
  if (workingFolder_.empty() || StartsAbsolute(path)) return Utf16(path);
  return Utf16(workingFolder_ + "\\" + path);
}

std::string Win32FileService::CurrentFolder() {
  std::wstring full;
  if (!FullPathOf(Full("."), full).ok()) return workingFolder_.empty() ? "." : workingFolder_;
  return Utf8(full);
}

// Shared with readers only: a file that another program is writing is not
// read half-written.
FileStatus Win32FileService::OpenForReading(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  const std::wstring full = Full(path);
  OpenHandle handle(OpenExisting(full, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL));
  if (!handle.open()) {
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    // Windows opens no folder as a file and says only "access denied".
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      const FileStatus refusal = TypeRefusal(INVALID_HANDLE_VALUE, attributes);
      if (!refusal.ok()) return refusal;
    }
    return FromWindowsError(error);
  }
  FileStatus status = TypeRefusal(handle.get(), 0);
  if (!status.ok()) return status;
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(handle.get(), &size)) return LastError();
  file = std::make_unique<Win32ReadableFile>(handle.Release(), static_cast<std::uint64_t>(size.QuadPart));
  return FileStatus::Ok();
}

// The name is resolved in full first, so that the temp file lies in the
// output's own folder however the name was typed ("d:map.sna", "..\x.sna").
// Windows has no permission bits to give the new file: it gets the access
// rules its folder gives every new file, as the old one did. The read-only
// attribute, its one protection, is a refusal.
FileStatus Win32FileService::CreateReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  std::wstring target;
  FileStatus status = FullPathOf(Full(path), target);
  if (!status.ok()) return status;
  std::wstring folder = FolderOfFull(target);

  DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    OpenHandle existing(OpenExisting(target, FILE_READ_ATTRIBUTES, kShareAll, FILE_FLAG_BACKUP_SEMANTICS));
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      // A symbolic link: the file it leads to is replaced, and the link stays.
      status = FinalPathOf(existing.get(), target);
      if (!status.ok()) return status;
      folder = FolderOfFull(target);
      attributes = ::GetFileAttributesW(target.c_str());
    }
    status = TypeRefusal(existing.get(), attributes);
    if (!status.ok()) return status;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return FromWindowsError(ERROR_ACCESS_DENIED);
    // The rename gives the file the name as spelled here: keep the one it has.
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(target.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      ::FindClose(search);
      target = folder + L"\\" + found.cFileName;
    }
  } else {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return FromWindowsError(error);
    const DWORD folderAttributes = ::GetFileAttributesW(folder.c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES) return LastError();
    if ((folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FromWindowsError(ERROR_PATH_NOT_FOUND);
  }

  RemoveStaleTempFiles(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring temp = folder + L"\\" + Utf16(TempFileName(::GetCurrentProcessId(), tempSerial_++));
    const HANDLE handle =
        ::CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return FromWindowsError(error);
    }
    auto replacement = std::make_unique<Win32ReplacementFile>(handle, temp, target);
    status = replacement->MarkForDeletion(true);
    if (!status.ok()) return status;
    file = std::move(replacement);
    return FileStatus::Ok();
  }
  return FromWindowsError(ERROR_FILE_EXISTS);
}

namespace {

FileStatus NotOwn(const char* words) { return FileStatus::Error(FileStatus::Kind::NotOwnFile, words); }

// A link (or any reparse point) where the program's own file should be.
// Windows keeps a user's local application data open to that user alone,
// so the owner needs no check of its own here.
FileStatus OwnFileCheck(const std::wstring& full) {
  const DWORD attributes = ::GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileStatus::Ok();
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return NotOwn("A symbolic link stands there");
  return TypeRefusal(INVALID_HANDLE_VALUE, attributes);
}

}  // namespace

FileStatus Win32FileService::OpenOwnFile(const std::string& path, std::unique_ptr<ReadableFile>& file) {
  const std::wstring full = Full(path);
  const FileStatus own = OwnFileCheck(full);
  if (!own.ok()) return own;
  OpenHandle handle(OpenExisting(full, GENERIC_READ, FILE_SHARE_READ, FILE_FLAG_OPEN_REPARSE_POINT));
  if (!handle.open()) return LastError();
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle.get(), &info)) return LastError();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return NotOwn("A symbolic link stands there");
  FileStatus status = TypeRefusal(handle.get(), info.dwFileAttributes);
  if (!status.ok()) return status;
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(handle.get(), &size)) return LastError();
  file = std::make_unique<Win32ReadableFile>(handle.Release(), static_cast<std::uint64_t>(size.QuadPart));
  return FileStatus::Ok();
}

// The rename that puts the new file in place replaces a link there, not its
// target; refusing one keeps the copy from going anywhere but its own name.
FileStatus Win32FileService::CreateOwnReplacement(const std::string& path, std::unique_ptr<ReplacementFile>& file) {
  const FileStatus own = OwnFileCheck(Full(path));
  if (!own.ok()) return own;
  return CreateReplacement(path, file);
}

FileStatus Win32FileService::CanonicalFolder(const std::string& folder, std::string& canonical) {
  const std::wstring full = Full(folder.empty() ? "." : folder);
  const DWORD attributes = ::GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FileStatus::Error(FileStatus::Kind::NotAFolder, folder);
  OpenHandle handle(OpenExisting(full, FILE_READ_ATTRIBUTES, kShareAll, FILE_FLAG_BACKUP_SEMANTICS));
  std::wstring path;
  const FileStatus status = FinalPathOf(handle.get(), path);
  if (!status.ok()) return status;
  // "\\?\C:\games" is "C:\games"; "\\?\UNC\server\share" is "\\server\share".
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) path = L"\\\\" + path.substr(8);
  else if (path.rfind(L"\\\\?\\", 0) == 0) path = path.substr(4);
  canonical = Utf8(path);
  return FileStatus::Ok();
}

FileStatus Win32FileService::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  WIN32_FIND_DATAW found;
  const std::wstring pattern = Full(folder.empty() ? "." : folder) + L"\\*";
  const HANDLE search =
      ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return LastErrorOn(pattern);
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
  const std::wstring full = Full(path);
  OpenHandle handle(OpenExisting(full, 0, kShareAll, FILE_FLAG_BACKUP_SEMANTICS));
  if (!handle.open()) return LastErrorOn(full);
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle.get(), &info)) return LastError();
  identity = {info.dwVolumeSerialNumber,
              (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  return FileStatus::Ok();
}

FileStatus Win32FileService::RemoveFile(const std::string& path) { return Outcome(::DeleteFileW(Full(path).c_str())); }

FileStatus Win32FileService::MakeFolders(const std::string& path) {
  std::wstring full;
  FileStatus status = FullPathOf(Full(path), full);
  if (!status.ok()) return status;
  // From the first separator after the drive (or the server and share) on.
  for (std::size_t at = full.find_first_of(L"\\/", 3);; at = full.find_first_of(L"\\/", at + 1)) {
    const std::wstring part = full.substr(0, at);
    if (!::CreateDirectoryW(part.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS &&
        ::GetLastError() != ERROR_ACCESS_DENIED)
      return LastError();
    if (at == std::wstring::npos) break;
  }
  const DWORD attributes = ::GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileStatus::Ok() : FromWindowsError(ERROR_DIRECTORY);
}

namespace {
class Win32FileLock : public FileLock {
 public:
  explicit Win32FileLock(HANDLE handle) : handle_(handle) {}
  ~Win32FileLock() override { ::CloseHandle(handle_); }
  Win32FileLock(const Win32FileLock&) = delete;
  Win32FileLock& operator=(const Win32FileLock&) = delete;

 private:
  HANDLE handle_;
};
}  // namespace

// A handle that shares nothing: a second one is refused with a sharing
// violation, and the system closes it when the process ends, however it
// ends. The file goes with the last handle; one that is going already
// refuses new handles as one held does.
FileStatus Win32FileService::LockFile(const std::string& path, std::unique_ptr<FileLock>& lock, bool& heldElsewhere) {
  heldElsewhere = false;
  const std::wstring full = Full(path);
  const FileStatus own = OwnFileCheck(full);
  if (!own.ok()) return own;
  const HANDLE handle = ::CreateFileW(full.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    heldElsewhere = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
    return FromWindowsError(error);
  }
  lock = std::make_unique<Win32FileLock>(handle);
  return FileStatus::Ok();
}

}  // namespace tharn
