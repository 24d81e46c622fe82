// The processes a question's message box runs in, and the signals that come
// while it is up.
//
// SDL shows a box on X11 in a child process of its own, forked from the
// program, and waits for it (under Wayland the child runs zenity); the
// helper that gives the box the keyboard (dialog_focus.h) is another. A
// forked child holds a copy of every file the program has open: the
// recovery slot's lock among them, and the window's connection, which keeps
// the window on the screen. So while a question is up:
// - every process forked from the program is killed by the system when the
//   program ends, however it ends (a parent-death signal, on Linux), and
//   first closes every file the program had open when the question came: it
//   never keeps the lock, nor the window, after the program;
// - SIGTERM and SIGHUP end the program at once, as a kill does, with the
//   recovery copy that its last wait wrote: SDL would otherwise take SIGTERM
//   for a close request that nobody reads until the box is answered. A
//   signal that the program was started to ignore stays ignored.
// Nothing outside POSIX systems, where a box is no process of its own.
#pragma once

#include <csignal>

namespace tharn {

class QuestionProcesses {
 public:
  QuestionProcesses();
  ~QuestionProcesses();
  QuestionProcesses(const QuestionProcesses&) = delete;
  QuestionProcesses& operator=(const QuestionProcesses&) = delete;

 private:
#ifndef _WIN32
  struct sigaction term_ {}, hangUp_ {};  // what the signals did before the question
#endif
};

}  // namespace tharn
