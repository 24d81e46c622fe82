// How the program ends from deep inside a command: the operation that ends it
// throws ProgramExit, and only the program object's Run catches it and turns it
// into the exit code. This keeps a test's program object from killing the test.
#pragma once

namespace tharn {

struct ProgramExit {
  int code = 0;
};

}  // namespace tharn
