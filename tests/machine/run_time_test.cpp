/*
 * Checks the run time's upper-casing, random numbers, error ending and heap against fixed values.
 * Each test but the first builds a RunTime over a text sink, so whatever the run time reports can
 * be read back as a string. State lives in the RunTime: the seed moves with each Random call and
 * the heap shrinks with each GetMem, so the order of calls within a test matters.
 */
#include "machine/run_time.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include "platform/text_sink.h"
#include <string>

#include "support/exit_code_of.h"
#include "text/upper_case.h"

namespace tharn {
namespace {

using testing::ExitCodeOf;

TEST(UpCase, RaisesOnlyTheLettersAToZ) {
  // The counter is an int because a std::uint8_t would wrap at 255 and the loop would never end.
  for (int c = 0; c < 256; ++c) {
    const bool lower = c >= 'a' && c <= 'z';
    EXPECT_EQ(UpCase(static_cast<std::uint8_t>(c)), lower ? c - 32 : c) << c;
  }
}

TEST(Random, StartsFromSeedZeroWithTheKnownSequence) {
  StringTextSink out;
  RunTime runTime(out);
  EXPECT_EQ(runTime.Seed(), 0u);
  const int first[] = {0, 0, 8, 2, 2, 6, 3, 1, 3, 4, 0, 4, 0, 8, 0, 2, 9, 3, 7, 3};
  for (int expected : first) EXPECT_EQ(runTime.Random(10), expected);
}

TEST(Random, FollowsTheLinearCongruentialStepForAnyRange) {
  StringTextSink out;
  RunTime runTime(out);
  std::uint32_t seed = 0;
  const std::uint16_t ranges[] = {10, 1, 2, 7, 1000, 65535};
  for (int call = 0; call < 20000; ++call) {
    const std::uint16_t n = ranges[call % 6];
    seed = seed * 134775813u + 1u;
    // The high half of the 64-bit product scales the seed into 0 to n - 1: seed 1 with n 10 gives
    // 10 >> 32, which is 0. A 32-bit product would lose that half.
    const auto expected = static_cast<std::uint16_t>((std::uint64_t{seed} * n) >> 32);
    const std::uint16_t got = runTime.Random(n);
    ASSERT_EQ(got, expected) << "call " << call;
    ASSERT_LT(got, n);
    // Holds for range 1 too, where the result can only be 0 but the seed still advances.
    ASSERT_EQ(runTime.Seed(), seed);
  }
}

TEST(RunError, WritesTheReportAndEndsWithTheCode) {
  struct Case {
    int code;
    std::uint16_t segment, offset;
    const char* report;
  };
  const Case cases[] = {
      {203, 0x0001, 0x0203, "Runtime error 203 at 0001:0203.\r\n"},
      {2, 0x00AB, 0x000F, "Runtime error 002 at 00AB:000F.\r\n"},
      {5, 0xFFFF, 0xBEEF, "Runtime error 005 at FFFF:BEEF.\r\n"},
      {100, 0x1234, 0x0000, "Runtime error 100 at 1234:0000.\r\n"},
  };
  for (const Case& c : cases) {
    StringTextSink out;
    RunTime runTime(out);
    EXPECT_EQ(ExitCodeOf([&] { runTime.RunError(c.code, c.segment, c.offset); }), c.code);
    EXPECT_EQ(out.str(), c.report);
  }
}

TEST(GetMem, GivesBuffersUntilTheHeapIsFullThenEndsWithError203) {
  StringTextSink out;
  RunTime runTime(out, 100);
  EXPECT_EQ(runTime.GetMem(60).size(), 60u);
  EXPECT_EQ(runTime.HeapFree(), 40u);
  EXPECT_EQ(runTime.GetMem(40).size(), 40u);  // an exact fit still goes
  EXPECT_EQ(runTime.GetMem(0).size(), 0u);
  EXPECT_TRUE(out.str().empty());
  EXPECT_EQ(ExitCodeOf([&] { runTime.GetMem(1); }), 203);
  const std::string report = out.str();
  EXPECT_EQ(report.substr(0, 21), "Runtime error 203 at ");
  // Prefix, "SSSS:OOOO" and ".\r\n" make 33 characters; asserting this keeps the indexing below in
  // bounds.
  ASSERT_EQ(report.size(), 21u + 9 + 3);
  for (int i : {21, 22, 23, 24, 26, 27, 28, 29})
    EXPECT_TRUE(std::isdigit(report[i]) || (report[i] >= 'A' && report[i] <= 'F')) << report;
  EXPECT_EQ(report[25], ':');
  EXPECT_EQ(report.substr(30), ".\r\n");
}

TEST(GetMem, TheDefaultHeapHoldsEveryImageOfTheProgram) {
  StringTextSink out;
  RunTime runTime(out);
  // Two erasers and sixteen tiles, generously sized.
  for (int image = 0; image < 18; ++image) runTime.GetMem(1024);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace tharn
