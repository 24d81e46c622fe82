#include "platform/process/child_call.h"

namespace tharn {

// The call is made here: the libraries that need a child of their own
// (libspectrum) are not in the Windows build.
ChildAnswer CallInChild(const std::function<std::vector<std::uint8_t>()>& call) {
  return {ChildAnswer::Ended::Answered, call(), "", false};
}

}  // namespace tharn
