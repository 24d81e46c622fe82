// A call made in a child process, a copy of this one, so that whatever goes
// wrong inside it ends the child and not the program: a library that aborts
// when an allocation fails (GLib's allocator does, under libspectrum), or a
// fault in a parser of someone else's. The call's answer, bytes, comes back
// through a pipe. Where a system has no such children (Windows, a browser)
// the call is made here instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tharn {

struct ChildAnswer {
  enum class Ended : std::uint8_t {
    Answered,   // the call returned: `bytes` is its answer
    Failed,     // the child ended otherwise: `words` says how ("Aborted", "exit status 3")
    NoProcess,  // no child could be started: `words` says why; `noMemory` when memory was short
  };
  Ended ended = Ended::NoProcess;
  std::vector<std::uint8_t> bytes;
  std::string words;
  bool noMemory = false;
};

// Runs `call` in a child and gives its answer. The child shares nothing with
// the program but a copy of its memory at the call, and writes nothing the
// program sees but the answer (what it writes to standard error is dropped,
// but under the sanitizers, whose reports it may be). An exception that
// leaves `call` fails the child. Memory running out while the answer is
// read is thrown as std::bad_alloc, the child ended first.
ChildAnswer CallInChild(const std::function<std::vector<std::uint8_t>()>& call);

}  // namespace tharn
