#include <gtest/gtest.h>

#include "support/headless_program.h"

namespace tharn {
namespace {

using testing::HeadlessProgram;

TEST(MainMenu, QuitsOnQInEitherCase) {
  for (const char* keys : {"q", "Q", "xq"}) {
    HeadlessProgram run;
    run.host.Type(keys);
    EXPECT_EQ(run.Run(), 0) << keys;
    EXPECT_FALSE(run.host.ScriptExhausted()) << keys;
    EXPECT_FALSE(run.host.DisplayOpen()) << keys;
  }
}

TEST(MainMenu, DrawsBrownFramesAndNests) {
  HeadlessProgram run;
  run.host.Type("q");
  ASSERT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Pixel(0, 0), 6);
  EXPECT_EQ(run.Pixel(639, 479), 6);
  EXPECT_EQ(run.Pixel(1, 1), 0);
  EXPECT_EQ(run.Pixel(150, 82), 6);   // menu box
  EXPECT_EQ(run.Pixel(58, 136), 6);   // innermost left nest
  EXPECT_EQ(run.Pixel(581, 176), 6);  // innermost right nest
}

}  // namespace
}  // namespace tharn
