// Processes on POSIX systems. The editor's program is started through a
// watcher, a second process of ours that starts it, waits for it and then
// removes its folder whole, so the file goes, with whatever the program
// wrote beside it, however long the program runs and whether or not the
// editor is still there. The watcher holds a lock on a file in the folder
// while it lives: a folder whose lock nobody holds has lost its watcher, and
// the next start removes it. The editor collects a watcher that ended as
// soon as it ends (SIGCHLD), so that none waits as a zombie while the
// editor waits for a key.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/process/posix/whole_folder_removal.h"
#include "platform/process/process.h"

namespace tharn {

namespace {

constexpr const char* kLockName = ".watched";

std::string TempRoot() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && dir[0] == '/' ? dir : "/tmp";
}

bool IsRunnableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// argv for execv, pointing into `words`.
std::vector<char*> ArgvOf(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

void RemoveFolder(const std::string& folder) { RemoveFolderWhole(folder.c_str()); }

// The watchers that the SIGCHLD handler collects as they end, by slot: a
// watcher's process id while it runs, its negative once the handler has
// collected it, 0 for a free slot. (A signal handler has no room for state
// of ours, hence the one table.) A watcher without a slot is collected at
// the program's next wait, as every one is where no handler is set.
constexpr int kWatcherSlots = 64;
std::atomic<pid_t> watcherSlots[kWatcherSlots];
static_assert(std::atomic<pid_t>::is_always_lock_free);

// Only the watchers of the table: SDL's message box and the command line
// wait for children of their own.
void CollectEndedWatchers(int) {
  const int saved = errno;
  for (std::atomic<pid_t>& slot : watcherSlots) {
    const pid_t watcher = slot.load();
    if (watcher > 0 && ::waitpid(watcher, nullptr, WNOHANG) == watcher) slot.store(-watcher);
  }
  errno = saved;
}

std::atomic<pid_t>* SlotOf(pid_t watcher) {
  for (std::atomic<pid_t>& slot : watcherSlots) {
    const pid_t held = slot.load();
    if (held == watcher || held == -watcher) return &slot;
  }
  return nullptr;
}

void TakeSlot(pid_t watcher) {
  for (std::atomic<pid_t>& slot : watcherSlots) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, watcher)) return;
  }
}

// Writes errno into `fd` and ends: how a child tells that exec failed.
[[noreturn]] void ExecFailed(int fd) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = ::write(fd, &error, sizeof error);
  ::_exit(127);
}

// A pipe whose ends close at exec: the child reports through it.
bool ReportPipe(int ends[2]) {
  if (::pipe(ends) != 0) return false;
  ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  return true;
}

// Reads what the child wrote before exec: nothing when exec went well.
ProcessStart StartOutcome(int fd) {
  int error = 0;
  ssize_t got;
  do got = ::read(fd, &error, sizeof error);
  while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got == static_cast<ssize_t>(sizeof error)) return {false, std::strerror(error)};
  return {true, ""};
}

// The last `most` bytes of the file open as `fd`.
std::string LastBytes(int fd, std::size_t most) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size <= 0) return "";
  const auto size = static_cast<std::size_t>(info.st_size);
  std::string bytes(std::min(size, most), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(size - bytes.size() + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::string FindProgram(const std::string& name, const std::string& pathVariable) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return IsRunnableFile(name) ? name : "";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = pathVariable.find(':', start);
    const std::string folder = pathVariable.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty folder in PATH is the current one.
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (IsRunnableFile(candidate)) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

bool FileIsThere(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string MakePrivateFolder(const std::string& prefix, std::string& reason) {
  std::string pattern = TempRoot() + "/" + prefix + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {  // mode 0700
    reason = std::strerror(errno);
    return "";
  }
  return pattern;
}

void RemovePrivateFolder(const std::string& folder) { RemoveFolder(folder); }

void RemoveLeftPrivateFolders(const std::string& prefix) {
  const std::string root = TempRoot();
  DIR* dir = ::opendir(root.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> candidates;
  while (const dirent* entry = ::readdir(dir))
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) candidates.push_back(root + "/" + entry->d_name);
  ::closedir(dir);
  for (const std::string& folder : candidates) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const int lock = ::open((folder + "/" + kLockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock < 0) {
      // No lock file: a start that failed half-way, or one being made right
      // now; a minute later it is surely the former.
      if (::time(nullptr) - info.st_mtime > 60) RemoveFolder(folder);
      continue;
    }
    const bool watched = ::flock(lock, LOCK_EX | LOCK_NB) != 0;
    ::close(lock);
    if (!watched) RemoveFolder(folder);
  }
}

void ReapWatchersAsTheyEnd() {
  struct sigaction collect {};
  collect.sa_handler = CollectEndedWatchers;
  collect.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigemptyset(&collect.sa_mask);
  ::sigaction(SIGCHLD, &collect, nullptr);
}

// The watchers that still run go on without us.
ProcessLauncher::~ProcessLauncher() { Reap(); }

// Everything the two children need is made before the first fork: after it
// only calls that are safe in a child of a program with threads are made.
ProcessStart ProcessLauncher::StartWithoutWaiting(const std::vector<std::string>& words, const std::string& folder) {
  if (words.empty()) return {false, "no program"};
  const std::vector<char*> argv = ArgvOf(words);
  const std::string lockPath = folder + "/" + kLockName;
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return {false, std::strerror(errno)};
  if (::flock(lock, LOCK_EX) != 0) {
    const ProcessStart failed{false, std::strerror(errno)};
    ::close(lock);
    return failed;
  }
  int report[2];
  if (!ReportPipe(report)) {
    ::close(lock);
    return {false, std::strerror(errno)};
  }
  const long openMax = ::sysconf(_SC_OPEN_MAX);
  const int highestFd = openMax > 0 && openMax < 4096 ? static_cast<int>(openMax) : 4096;
  // The watcher's end waits until it has its slot: a SIGCHLD before that
  // would find it in none.
  sigset_t childEnds, before;
  sigemptyset(&childEnds);
  sigaddset(&childEnds, SIGCHLD);
  ::sigprocmask(SIG_BLOCK, &childEnds, &before);
  const pid_t watcher = ::fork();
  if (watcher < 0) {
    const ProcessStart failed{false, std::strerror(errno)};
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::close(lock), ::close(report[0]), ::close(report[1]);
    return failed;
  }
  if (watcher == 0) {
    // The watcher waits for its program itself, as the program does for its
    // own children.
    ::signal(SIGCHLD, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    // The editor's files (its window's connection among them) are none of
    // the watcher's or the program's business.
    for (int fd = 3; fd < highestFd; ++fd)
      if (fd != lock && fd != report[1]) ::close(fd);
    // A process group of its own, for the watcher and the program: a Ctrl+C
    // in the editor's terminal leaves the game running and its file watched.
    ::setpgid(0, 0);
    const pid_t program = ::fork();
    if (program < 0) ExecFailed(report[1]);
    if (program == 0) {
      ::execv(argv[0], argv.data());
      ExecFailed(report[1]);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    RemoveFolderWhole(folder.c_str());  // the lock file with it: the watcher is done
    ::_exit(0);
  }
  TakeSlot(watcher);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::close(lock);  // the watcher holds it now
  ::close(report[1]);
  const ProcessStart outcome = StartOutcome(report[0]);
  watched_.push_back({watcher, folder});
  if (!outcome.ok) Reap();
  return outcome;
}

// A watcher the handler collected is only taken off the table: its process
// id may be another process's by now.
void ProcessLauncher::Reap() {
  for (std::size_t i = 0; i < watched_.size();) {
    const auto watcher = static_cast<pid_t>(watched_[i].process);
    std::atomic<pid_t>* slot = SlotOf(watcher);
    if (slot == nullptr || slot->load() != -watcher) {
      int status = 0;
      if (::waitpid(watcher, &status, WNOHANG) == 0) {
        ++i;
        continue;
      }
    }
    if (slot != nullptr) slot->store(0);
    watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::size_t ProcessLauncher::Running() const { return watched_.size(); }

int RunAndWait(const std::vector<std::string>& words, std::string& reason, std::string* errors) {
  if (words.empty()) {
    reason = "no program";
    return -1;
  }
  const std::vector<char*> argv = ArgvOf(words);
  // A file of no name, rather than a pipe: the program may write more than
  // a pipe holds while nobody reads it.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> kept(errors != nullptr ? std::tmpfile() : nullptr, std::fclose);
  if (errors != nullptr && kept == nullptr) {
    reason = std::strerror(errno);
    return -1;
  }
  const int keptFd = kept != nullptr ? ::fileno(kept.get()) : -1;
  if (keptFd >= 0) ::fcntl(keptFd, F_SETFD, FD_CLOEXEC);  // the program has it as its standard error alone
  int report[2];
  if (!ReportPipe(report)) {
    reason = std::strerror(errno);
    return -1;
  }
  const pid_t program = ::fork();
  if (program < 0) {
    reason = std::strerror(errno);
    ::close(report[0]), ::close(report[1]);
    return -1;
  }
  if (program == 0) {
    if (keptFd >= 0 && ::dup2(keptFd, STDERR_FILENO) < 0) ExecFailed(report[1]);
    ::execv(argv[0], argv.data());
    ExecFailed(report[1]);
  }
  ::close(report[1]);
  const ProcessStart outcome = StartOutcome(report[0]);
  int status = 0;
  while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  if (!outcome.ok) {
    reason = outcome.reason;
    return -1;
  }
  if (keptFd >= 0) *errors = LastBytes(keptFd, kErrorsKept);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace tharn
