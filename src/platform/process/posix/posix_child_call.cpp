/*
 * Forks, runs the call in the child and streams its bytes through a pipe until end of file. The
 * exit status, collected afterwards, decides whether those bytes count: only a normal exit with 0
 * makes them an answer. Reading must come before waiting, since a child with more to write than
 * the pipe holds would block while the parent waited for its end. Under Emscripten the call runs
 * in place, so its exceptions reach the caller.
 */
#include "platform/process/child_call.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace tharn {

#ifdef __EMSCRIPTEN__
// A browser has no processes: the call is made here.
ChildAnswer CallInChild(const std::function<std::vector<std::uint8_t>()>& call) {
  return {ChildAnswer::Ended::Answered, call(), "", false};
}
#else
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kCallThrew = 3;  // the child's exit status when the call threw

// A pipe may take less than offered: of 100000 bytes a first write may take 65536, and the next
// starts there with 34464 left.
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

[[noreturn]] void Answer(int fd, const std::function<std::vector<std::uint8_t>()>& call) {
  if (!kSanitized) {
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
  }
  std::vector<std::uint8_t> bytes;
  // No exception may pass this point, or the child would unwind into its copy of the caller's
  // code.
  try {
    bytes = call();
  } catch (...) {
    ::_exit(kCallThrew);
  }
  ::_exit(WriteAll(fd, bytes.data(), bytes.size()) ? 0 : 1);
}

// The child, and the pipe's end the answer comes from, while the answer is
// read: however the reading ends, the child is ended and collected.
class Child {
 public:
  Child(pid_t process, int answer) : process_(process), answer_(answer) {}
  ~Child() {
    if (answer_ >= 0) ::close(answer_);
    // Still set when ReadAnswer threw; 0 once Wait has collected the child, whose id may by then
    // belong to another process.
    if (process_ > 0) {
      ::kill(process_, SIGKILL);
      Wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void ReadAnswer(std::vector<std::uint8_t>& bytes) {
    std::uint8_t buffer[16 * 1024];
    for (;;) {
      const ssize_t got = ::read(answer_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // 0 is end of file, which comes only once no process holds the writing end, so the parent
      // closes its own copy before reading.
      if (got <= 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(answer_);
    answer_ = -1;
  }
  int Wait() {
    int status = 0;
    while (::waitpid(process_, &status, 0) < 0 && errno == EINTR) {
    }
    process_ = 0;
    return status;
  }

 private:
  pid_t process_;
  int answer_;
};

}  // namespace

ChildAnswer CallInChild(const std::function<std::vector<std::uint8_t>()>& call) {
  // Starts as NoProcess, so the early returns set only the words.
  ChildAnswer answer;
  int ends[2];
  if (::pipe(ends) != 0) {
    answer.words = std::strerror(errno);
    return answer;
  }
  ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  const pid_t process = ::fork();
  if (process < 0) {
    // Read before the closes below, which may change errno.
    answer.noMemory = errno == ENOMEM;
    answer.words = std::strerror(errno);
    ::close(ends[0]), ::close(ends[1]);
    return answer;
  }
  if (process == 0) {
    ::close(ends[0]);
    Answer(ends[1], call);
  }
  ::close(ends[1]);
  Child child(process, ends[0]);
  child.ReadAnswer(answer.bytes);
  const int status = child.Wait();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    answer.ended = ChildAnswer::Ended::Answered;
    return answer;
  }
  // A child that died while writing leaves part of an answer.
  answer.bytes.clear();
  answer.ended = ChildAnswer::Ended::Failed;
  if (WIFSIGNALED(status)) {
    const char* name = ::strsignal(WTERMSIG(status));
    answer.words = name != nullptr ? name : "signal " + std::to_string(WTERMSIG(status));
  } else {
    answer.words = "exit status " + std::to_string(WEXITSTATUS(status));
  }
  return answer;
}
#endif

}  // namespace tharn
