#include "hosts/sdl/question_processes.h"

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <atomic>
#include <vector>
#endif

namespace tharn {

#ifndef _WIN32
namespace {

// What the fork handler needs while a question is up: it takes no argument
// of ours, hence the one state.
struct Asking {
  std::atomic<pid_t> program{0};  // the program's process while a question is up; 0 otherwise
  std::vector<int> files;         // the files the program had open when the question came
};

Asking& TheQuestion() {
  static Asking asking;
  return asking;
}

// Runs in every child forked while a question is up, before the code that
// forked it goes on: only calls that are safe in a child of a program with
// threads, and no allocation.
void InForkedChild() {
  Asking& asking = TheQuestion();
  const pid_t program = asking.program.load();
  if (program == 0) return;
  asking.program.store(0);  // this process's own children are its business
#ifdef __linux__
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  if (::getppid() != program) ::_exit(1);  // the program ended before the death signal was set
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigaction(SIGTERM, &fallback, nullptr);
  ::sigaction(SIGHUP, &fallback, nullptr);
  for (const int fd : asking.files) ::close(fd);
}

// The files open now, above the standard three.
std::vector<int> OpenFiles() {
  const long openMax = ::sysconf(_SC_OPEN_MAX);
  const int highest = openMax > 0 && openMax < 4096 ? static_cast<int>(openMax) : 4096;
  std::vector<int> open;
  for (int fd = 3; fd < highest; ++fd)
    if (::fcntl(fd, F_GETFD) >= 0) open.push_back(fd);
  return open;
}

// The signal's default, its end of the program, unless it was ignored.
void EndsTheProgram(int signal, struct sigaction& before) {
  ::sigaction(signal, nullptr, &before);
  if (before.sa_handler == SIG_IGN) return;
  struct sigaction end {};
  end.sa_handler = SIG_DFL;
  ::sigaction(signal, &end, nullptr);
}

}  // namespace

QuestionProcesses::QuestionProcesses() {
  static const bool registered = ::pthread_atfork(nullptr, nullptr, InForkedChild) == 0;
  (void)registered;
  Asking& asking = TheQuestion();
  asking.files = OpenFiles();
  asking.program.store(::getpid());
  EndsTheProgram(SIGTERM, term_);
  EndsTheProgram(SIGHUP, hangUp_);
}

QuestionProcesses::~QuestionProcesses() {
  ::sigaction(SIGTERM, &term_, nullptr);
  ::sigaction(SIGHUP, &hangUp_, nullptr);
  Asking& asking = TheQuestion();
  asking.program.store(0);
  asking.files.clear();
}
#else
QuestionProcesses::QuestionProcesses() = default;
QuestionProcesses::~QuestionProcesses() = default;
#endif

}  // namespace tharn
