// What the keyboard tells the program it serves: the moments the program
// has its own work at (a wait for the user), and the host's events that are
// no key for the program (a close request, a picture of the screen). The
// program implements it; all it does at those moments stands in one place.
// Another such event a host comes to send is one more function here.
#pragma once

namespace tharn {

class KeyboardListener {
 public:
  // Before every wait for the user, once page 0 is shown: what the window
  // shows beside the screen (its title) is brought up to date here.
  virtual void BeforeWait() = 0;
  // The window is to close. True lets the program end with code 0; false
  // (the user chose to keep editing) drops the request.
  virtual bool MayClose() = 0;
  // A wait for a key has lasted Keyboard::kIdleAfterMs with no key: the time
  // for work that no key should wait for.
  virtual void Idle() = 0;
  // PrintScreen, which gives the program no key.
  virtual void Screenshot() = 0;
  // The page's Play button, which gives the program no key either: the
  // world in memory is to be played, as F5 plays it.
  virtual void PlayRequested() = 0;
  // The host says the file it watches for the program may have changed; no
  // key either. It may come at any wait, and the program asks about it only
  // at a read of a command key (command_wait.h).
  virtual void FileChanged() = 0;

 protected:
  ~KeyboardListener() = default;
};

// For a machine that no user sits at (a command that draws a picture, or
// types a cell plan of its own): nothing waits for anyone, so nothing is told.
class NoUserListening final : public KeyboardListener {
 public:
  void BeforeWait() override {}
  bool MayClose() override { return true; }
  void Idle() override {}
  void Screenshot() override {}
  void PlayRequested() override {}
  void FileChanged() override {}
};

}  // namespace tharn
