// The watch on Windows, through ReadDirectoryChangesW on the folder, with an
// event to wait on: Watch opens the folder and begins its first read, the
// thread that waits in AwaitChange takes each read's report and begins the
// next.
#include <windows.h>

#include <mutex>
#include <vector>

#include "platform/files/win32/utf16.h"
#include "platform/watch/file_watch.h"
#include "platform/watch/watched_place.h"

namespace tharn {

namespace {

constexpr DWORD kFolderChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

// The folder of `place` as the system spells it in full ("d:map" in drive
// D's current folder), so that a later change of the current folder does
// not move the watch.
std::wstring FullFolder(const WatchedPlace& place) {
  const std::wstring folder = Utf16(place.folder);
  const DWORD n = ::GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
  if (n == 0) return folder;
  std::wstring full(n, L'\0');
  const DWORD written = ::GetFullPathNameW(folder.c_str(), n, full.data(), nullptr);
  full.resize(written < n ? written : 0);
  return full.empty() ? folder : full;
}

bool SameName(const std::wstring& a, const wchar_t* b, std::size_t bLength) {
  return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b, static_cast<int>(bLength), TRUE) ==
         CSTR_EQUAL;
}

class Win32FileWatch final : public FileWatch {
 public:
  Win32FileWatch(std::string workingFolder, HANDLE interrupt, HANDLE read)
      : workingFolder_(std::move(workingFolder)), interrupt_(interrupt), read_(read) {
    buffer_.resize(16 * 1024 / sizeof(DWORD));
  }
  ~Win32FileWatch() override {
    CloseFolder();
    ::CloseHandle(interrupt_);
    ::CloseHandle(read_);
  }

  void Watch(const std::string& path) override;
  bool AwaitChange() override;
  void Interrupt() override { ::SetEvent(interrupt_); }

 private:
  // With mutex_ held: a read begun on the folder, the folder let go, and
  // what the read that ended says (true: it concerns the watched name).
  bool BeginRead();
  void CloseFolder();
  bool TakeRead();

  const std::string workingFolder_;
  const HANDLE interrupt_;  // auto-reset: Interrupt
  const HANDLE read_;       // manual reset: the folder's read ended
  std::mutex mutex_;        // guards what follows: Watch comes from another thread
  std::wstring folderPath_;
  std::wstring name_;
  HANDLE folder_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_{};
  bool reading_ = false;
  std::vector<DWORD> buffer_;  // DWORD-aligned, as the system wants it
};

void Win32FileWatch::CloseFolder() {
  if (folder_ == INVALID_HANDLE_VALUE) return;
  if (reading_) {
    ::CancelIoEx(folder_, &overlapped_);
    DWORD got = 0;
    ::GetOverlappedResult(folder_, &overlapped_, &got, TRUE);
    reading_ = false;
  }
  ::CloseHandle(folder_);
  folder_ = INVALID_HANDLE_VALUE;
  folderPath_.clear();
}

bool Win32FileWatch::BeginRead() {
  ::ResetEvent(read_);
  overlapped_ = {};
  overlapped_.hEvent = read_;
  reading_ = ::ReadDirectoryChangesW(folder_, buffer_.data(), static_cast<DWORD>(buffer_.size() * sizeof(DWORD)),
                                     FALSE, kFolderChanges, nullptr, &overlapped_, nullptr) != 0;
  return reading_;
}

// The folder is opened and its first read begun here, so that nothing that
// happens after Watch returns is missed.
void Win32FileWatch::Watch(const std::string& path) {
  const WatchedPlace place = PlaceOf(workingFolder_, path, true);
  const std::wstring folder = place.folder.empty() ? std::wstring() : FullFolder(place);
  const std::lock_guard<std::mutex> lock(mutex_);
  name_ = Utf16(place.name);
  if (folder == folderPath_ && folder_ != INVALID_HANDLE_VALUE && reading_) return;
  CloseFolder();
  if (folder.empty()) return;
  folder_ = ::CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  if (folder_ == INVALID_HANDLE_VALUE) return;
  folderPath_ = folder;
  if (!BeginRead()) CloseFolder();
}

bool Win32FileWatch::TakeRead() {
  if (folder_ == INVALID_HANDLE_VALUE || !reading_) return false;
  DWORD got = 0;
  if (!::GetOverlappedResult(folder_, &overlapped_, &got, FALSE)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_IO_INCOMPLETE) return false;  // begun again since the wait woke
    // The thread that began the read has ended, which cancels it: begin
    // another. Anything else: the folder went (removed, or its disk), and
    // the file with it.
    if (error == ERROR_OPERATION_ABORTED && BeginRead()) return false;
    reading_ = false;
    CloseFolder();
    return true;
  }
  reading_ = false;
  // No bytes: more changed than the buffer held, the file perhaps among them.
  bool concerned = got == 0;
  const auto* bytes = reinterpret_cast<const BYTE*>(buffer_.data());
  for (DWORD at = 0; got > 0;) {
    const auto* entry = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(bytes + at);
    if (SameName(name_, entry->FileName, entry->FileNameLength / sizeof(WCHAR))) concerned = true;
    if (entry->NextEntryOffset == 0) break;
    at += entry->NextEntryOffset;
  }
  if (!BeginRead()) CloseFolder();
  return concerned;
}

bool Win32FileWatch::AwaitChange() {
  bool changed = false;
  for (;;) {
    const HANDLE waits[2] = {interrupt_, read_};
    const DWORD woke = ::WaitForMultipleObjects(2, waits, FALSE, changed ? kQuietMs : INFINITE);
    if (woke == WAIT_TIMEOUT) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (TakeRead()) changed = true;
    // A folder let go leaves its event set: wait on the interrupt alone then.
    if (!reading_) ::ResetEvent(read_);
  }
}

}  // namespace

std::unique_ptr<FileWatch> MakeNativeFileWatch(const std::string& workingFolder) {
  const HANDLE interrupt = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const HANDLE read = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (interrupt == nullptr || read == nullptr) {
    for (HANDLE handle : {interrupt, read})
      if (handle != nullptr) ::CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<Win32FileWatch>(workingFolder, interrupt, read);
}

}  // namespace tharn
