// Calls made in a child process: the answer comes back whole, however long,
// and whatever ends the child ends it alone.
#include "platform/process/child_call.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace tharn {
namespace {

TEST(ChildCall, GivesBackTheAnswerWholeAndChangesNothingHere) {
  int touched = 0;
  const ChildAnswer answer = CallInChild([&] {
    touched = 1;  // the child's copy
    std::vector<std::uint8_t> bytes(1 << 20);  // more than a pipe holds
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
  });
  ASSERT_EQ(answer.ended, ChildAnswer::Ended::Answered) << answer.words;
  ASSERT_EQ(answer.bytes.size(), 1u << 20);
  for (std::size_t i = 0; i < answer.bytes.size(); i += 4093) EXPECT_EQ(answer.bytes[i], static_cast<std::uint8_t>(i * 7));
  EXPECT_EQ(touched, 0);
}

// An abort (GLib's, when an allocation fails), a signal, an exception or an
// exit in the call fails the child, with words for how, and the program goes on.
TEST(ChildCall, AChildThatEndsOtherwiseFailsAndThisProgramGoesOn) {
  using Call = std::vector<std::uint8_t> (*)();
  const struct {
    Call call;
    const char* words;
  } cases[] = {
      {[]() -> std::vector<std::uint8_t> { std::abort(); }, "Aborted"},
      {[]() -> std::vector<std::uint8_t> {
         std::raise(SIGTERM);
         return {};
       },
       "Terminated"},
      {[]() -> std::vector<std::uint8_t> { throw std::runtime_error("a fault"); }, "exit status 3"},
      {[]() -> std::vector<std::uint8_t> { std::_Exit(9); }, "exit status 9"},
  };
  for (const auto& c : cases) {
    const ChildAnswer answer = CallInChild(c.call);
    EXPECT_EQ(answer.ended, ChildAnswer::Ended::Failed) << c.words;
    EXPECT_EQ(answer.words, c.words);
    EXPECT_TRUE(answer.bytes.empty());
  }
}

}  // namespace
}  // namespace tharn
