// The exit code with which an action ends the program, for tests of the
// services that end it.
#pragma once

#include "machine/program_exit.h"

namespace tharn::testing {

// The code of the ProgramExit that `action` throws, or -1 when it returns.
template <typename Action>
int ExitCodeOf(Action action) {
  try {
    action();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

}  // namespace tharn::testing
