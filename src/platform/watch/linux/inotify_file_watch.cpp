// The watch on Linux, through inotify: one watch on the folder, for what
// ends a write (the file closed after writing), a rename onto or away from
// the name, and a removal; the folder's own removal or move ends the file
// too. A write still under way is not reported: its close is.
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

#include "platform/watch/file_watch.h"
#include "platform/watch/watched_place.h"

namespace tharn {

namespace {

constexpr std::uint32_t kFolderEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

class InotifyFileWatch final : public FileWatch {
 public:
  InotifyFileWatch(std::string workingFolder, int events, int interrupt)
      : workingFolder_(std::move(workingFolder)), events_(events), interrupt_(interrupt) {}
  ~InotifyFileWatch() override {
    ::close(events_);
    ::close(interrupt_);
  }

  void Watch(const std::string& path) override;
  bool AwaitChange() override;
  void Interrupt() override {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(interrupt_, &one, sizeof one);
  }

 private:
  // Reads what the system has queued; true when it concerns the watched file.
  bool TakeEvents();

  const std::string workingFolder_;
  const int events_;     // the inotify instance
  const int interrupt_;  // an eventfd that Interrupt makes readable
  std::mutex mutex_;     // guards what follows: Watch may come from another thread
  WatchedPlace place_;
  int folderWatch_ = -1;
};

void InotifyFileWatch::Watch(const std::string& path) {
  const WatchedPlace place = PlaceOf(workingFolder_, path, false);
  const std::lock_guard<std::mutex> lock(mutex_);
  if (place.folder != place_.folder || folderWatch_ < 0) {
    if (folderWatch_ >= 0) ::inotify_rm_watch(events_, folderWatch_);
    folderWatch_ = place.folder.empty() ? -1 : ::inotify_add_watch(events_, place.folder.c_str(), kFolderEvents);
  }
  place_ = place;
}

bool InotifyFileWatch::TakeEvents() {
  alignas(inotify_event) char buffer[16 * 1024];
  bool concerned = false;
  for (;;) {
    const ssize_t got = ::read(events_, buffer, sizeof buffer);
    if (got <= 0) return concerned;  // EAGAIN: all taken
    const std::lock_guard<std::mutex> lock(mutex_);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        concerned = true;  // events were lost: the file may be among them
        continue;
      }
      if (event->wd != folderWatch_ || folderWatch_ < 0) continue;
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        concerned = true;
        if (event->mask & IN_IGNORED) folderWatch_ = -1;
        continue;
      }
      if (event->len > 0 && place_.name == event->name) concerned = true;
    }
  }
}

// Each change seen starts the quiet time again; the interrupt is taken when
// it ends the wait, so that the next wait waits again.
bool InotifyFileWatch::AwaitChange() {
  bool changed = false;
  for (;;) {
    pollfd waits[2] = {{events_, POLLIN, 0}, {interrupt_, POLLIN, 0}};
    const int ready = ::poll(waits, 2, changed ? kQuietMs : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (waits[1].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = ::read(interrupt_, &count, sizeof count);
      return false;
    }
    if (ready == 0) return true;
    if (TakeEvents()) changed = true;
  }
}

}  // namespace

std::unique_ptr<FileWatch> MakeNativeFileWatch(const std::string& workingFolder) {
  const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (events < 0) return nullptr;
  const int interrupt = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (interrupt < 0) {
    ::close(events);
    return nullptr;
  }
  return std::make_unique<InotifyFileWatch>(workingFolder, events, interrupt);
}

}  // namespace tharn
