// Where F5 and the page's Play send the world in memory: the desktop starts
// an emulator on it (shell/play.h), the web page runs it in a player of its
// own. The program knows only this, so a build that plays in another way
// carries none of the emulators' code.
#pragma once

#include <string>

#include "shell/world_files.h"

namespace tharn {

class WorldHandOver {
 public:
  // The world of `files` is to be played now.
  virtual void HandOver(WorldFiles& files) = 0;
  // Called at the program's waits.
  virtual void AtWait() {}
  // Why the last hand-over could not play, for the window's title; empty
  // after one that could.
  virtual std::string Notice() const { return {}; }

 protected:
  ~WorldHandOver() = default;
};

}  // namespace tharn
