// Waiting in a test for what another process does: the condition is looked
// at every 20 ms until it holds or the time is up.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tharn::testing {

inline bool Within(int seconds, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace tharn::testing
