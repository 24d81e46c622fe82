// The file name prompt of the L, S and M commands: up to eight characters
// typed on the bottom text row, ended by "." or Enter.
#pragma once

#include <string>
#include <string_view>

#include "drawing/screen_basics.h"
#include "machine/machine.h"

namespace tharn {

class FileNamePrompt {
 public:
  static constexpr std::size_t kMaxLength = 8;

  FileNamePrompt(Machine& machine, ScreenBasics& screen) : machine_(machine), screen_(screen) {}

  // Reads keys until "." or Enter, echoing the name at (5, MaxY - 20) over
  // its previous echo. A code below 32 other than Enter is taken as "Q"; the
  // characters past the eighth are dropped.
  //
  // A name ended by "." is often followed by the rest of the `extension`
  // (".sna") that the caller adds: those keys, and one Enter after them, are
  // part of the name and are dropped as they come, so that they do not reach
  // the menu as commands. Gives the name as typed.
  std::string PromptFileName(std::string_view extension = {});

 private:
  Machine& machine_;
  ScreenBasics& screen_;
};

}  // namespace tharn
