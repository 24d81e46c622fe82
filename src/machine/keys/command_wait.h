// What a read of a command key does while it waits with no key: the main
// menu's read and the editor's at the start of a pass are where the program
// may put a question of its own (a file changed on the disk), and no other
// read is. The reader implements it, since what follows an answer (the
// editor's cells drawn again) is the reader's.
#pragma once

namespace tharn {

class CommandWait {
 public:
  // Called before each wait while no key is there, once page 0 is shown.
  // True when it changed what the program shows (the screen, or the world
  // that the title speaks of): the read shows it before it waits.
  virtual bool WhileWaiting() = 0;

 protected:
  ~CommandWait() = default;
};

}  // namespace tharn
