// Processes on Windows. A program started without waiting is kept by its
// handle; the program's waits look whether it has ended and then remove its
// folder. Folders left when the editor ended first are removed at the next
// start: a file that a running program keeps open cannot be deleted, so a
// folder still in use stays.
#include <windows.h>

#include <memory>

#include "platform/files/win32/utf16.h"
#include "platform/process/process.h"

namespace tharn {

namespace {

// Call it before any other system call can replace the thread's last error.
std::string LastErrorText() {
  const DWORD error = ::GetLastError();
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system makes the buffer and stores its address in text, hence the odd
  // cast and the LocalFree below.
  const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // Codes without a system message still give something to show, such as "error 1234".
  std::wstring words = n > 0 ? std::wstring(text, n) : L"error " + std::to_wstring(error);
  if (text != nullptr) ::LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.')) words.pop_back();
  return Utf8(words);
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// One word quoted as the C run-time's parser reads it back.
std::wstring Quoted(const std::wstring& word) {
  // An empty word needs the quotes too, or it would vanish from the command line.
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special to the parser only in front of a quote. The word a\"b has one there,
    // so 2 * 1 + 1 = 3 are written before the quote: two stand for the backslash, the third
    // escapes the quote. Before other characters the count stays as it is.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// Windows passes a program one string rather than a list, so the words must be quoted for the
// program's own parser to split them the same way.
std::wstring CommandLineOf(const std::vector<std::string>& words) {
  std::wstring line;
  for (const std::string& word : words) line += (line.empty() ? L"" : L" ") + Quoted(Utf16(word));
  return line;
}

std::wstring TempRoot() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, buffer);
  // When the buffer is too small, GetTempPathW returns the size it needs and n exceeds MAX_PATH;
  // the current folder is used then, as it is on failure.
  std::wstring root = n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : L".\\";
  if (root.back() != L'\\') root += L'\\';
  return root;
}

// The folder whole, with what the program wrote beside its file, in folders
// of their own too, read-only or not; what is in use stays. A link or a
// junction in it goes as a name: what it leads to is never entered.
void RemoveFolder(const std::wstring& folder, int depth = 0) {
  constexpr int kDeepest = 32;
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      const DWORD attributes = found.dwFileAttributes;
      if (attributes & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
      if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileW(path.c_str());
      else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ::RemoveDirectoryW(path.c_str());
      else if (depth < kDeepest) RemoveFolder(path, depth + 1);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(folder.c_str());
}

// Needs at least one word, which both callers check. On success the process handle belongs to the
// caller, who must close it; the thread handle is not needed and is closed here.
bool Start(const std::vector<std::string>& words, PROCESS_INFORMATION& process, std::string& reason) {
  // Not const, because CreateProcessW may write into the command line it is given.
  std::wstring line = CommandLineOf(words);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessW(Utf16(words[0]).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    reason = LastErrorText();
    return false;
  }
  ::CloseHandle(process.hThread);
  return true;
}

}  // namespace

std::string FindProgram(const std::string& name, const std::string& pathVariable) {
  if (name.empty()) return "";
  // Tries the name as given before adding the ending, so "emu" finds a file "emu" ahead of
  // "emu.exe" in the same folder.
  auto candidate = [](const std::wstring& path) -> std::string {
    if (IsFile(path)) return Utf8(path);
    if (IsFile(path + L".exe")) return Utf8(path + L".exe");
    return "";
  };
  const std::wstring wide = Utf16(name);
  // A separator or a drive colon makes it a path, which is checked as it stands and not looked for
  // in PATH.
  if (wide.find_first_of(L"/\\:") != std::wstring::npos) return candidate(wide);
  const std::wstring path = Utf16(pathVariable);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find(L';', start);
    std::wstring folder = path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    // Empty entries, as between two semicolons, are skipped and do not stand for the current
    // folder.
    if (!folder.empty()) {
      if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
      const std::string found = candidate(folder + wide);
      if (!found.empty()) return found;
    }
    if (end == std::wstring::npos) return "";
    start = end + 1;
  }
}

bool FileIsThere(const std::string& path) {
  return ::GetFileAttributesW(Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string MakePrivateFolder(const std::string& prefix, std::string& reason) {
  const std::wstring root = TempRoot();
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Process id, clock and attempt make the name: process 1234 at tick 5987654 gives the prefix
    // followed by "1234-87654-0". The attempt number changes it when that folder exists.
    const std::wstring folder = root + Utf16(prefix) + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                std::to_wstring(::GetTickCount64() % 100000) + L"-" + std::to_wstring(attempt);
    // The folder under the user's own temporary folder takes that folder's
    // permissions, which are the user's alone.
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return Utf8(folder);
    // Any other error would meet the next name as well, so the loop ends and its text becomes the
    // reason.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  reason = LastErrorText();
  return "";
}

void RemovePrivateFolder(const std::string& folder) { RemoveFolder(Utf16(folder)); }

void RemoveLeftPrivateFolders(const std::string& prefix) {
  const std::wstring root = TempRoot();
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW((root + Utf16(prefix) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  // Gathered first, so that nothing is deleted while the search is still walking through the same
  // root.
  std::vector<std::wstring> folders;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(root + found.cFileName);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  for (const std::wstring& folder : folders) RemoveFolder(folder);
}

// A Windows process leaves no zombie: its handle is closed at the next wait.
void ReapWatchersAsTheyEnd() {}

// Programs still running go on; their folders go at the next start.
ProcessLauncher::~ProcessLauncher() {
  // Programs that have ended by now still get their folders removed. Closing the handles of the
  // others does not stop them.
  Reap();
  for (const Watched& watched : watched_) ::CloseHandle(reinterpret_cast<HANDLE>(watched.process));
}

ProcessStart ProcessLauncher::StartWithoutWaiting(const std::vector<std::string>& words, const std::string& folder) {
  if (words.empty()) return {false, "no program"};
  PROCESS_INFORMATION process{};
  std::string reason;
  // After a failed start nothing is recorded, so Reap will not remove the folder; it is left to
  // the caller.
  if (!Start(words, process, reason)) return {false, reason};
  // The handle now belongs to watched_, to be closed by Reap or the destructor. While it is open,
  // the process id cannot be given to another process.
  watched_.push_back({reinterpret_cast<std::intptr_t>(process.hProcess), folder});
  return {true, ""};
}

void ProcessLauncher::Reap() {
  for (std::size_t i = 0; i < watched_.size();) {
    const HANDLE process = reinterpret_cast<HANDLE>(watched_[i].process);
    // A timeout of 0 only asks for the state and returns at once. An entry not reported as ended
    // is kept for the next call.
    if (::WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
      ++i;
      continue;
    }
    ::CloseHandle(process);
    // Done only after the program's end, since a file it held open could not have been deleted
    // before.
    RemoveFolder(Utf16(watched_[i].folder));
    // i stays put, because the next entry has moved into this place.
    watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::size_t ProcessLauncher::Running() const { return watched_.size(); }

// A program's standard error stays the console's: a Windows emulator has no
// sound system that talks there.
int RunAndWait(const std::vector<std::string>& words, std::string& reason, std::string* errors) {
  if (errors != nullptr) errors->clear();
  if (words.empty()) {
    reason = "no program";
    return -1;
  }
  PROCESS_INFORMATION process{};
  if (!Start(words, process, reason)) return -1;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

}  // namespace tharn
