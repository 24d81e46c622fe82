/*
 * Checks that SplitCommandWords cuts a command line into words by the shell's quoting rules,
 * leaves variables, ~ and * as written, and refuses a line it cannot finish or that holds no word,
 * giving a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process/process.h"

namespace tharn {
namespace {

TEST(CommandWords, SplitAsAShellSplitsThemWithoutExpanding) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // Inside double quotes a backslash escapes a quote or $ but stays before x. Quoted and bare
  // pieces that touch form one word, and '' alone is an empty word, not nothing.
  const Case cases[] = {
      {"fuse-sdl %f", {"fuse-sdl", "%f"}},
      {"  dosbox\t%f   -exit ", {"dosbox", "%f", "-exit"}},
      {"'/opt/My Emulators/fuse' --machine 48 %f", {"/opt/My Emulators/fuse", "--machine", "48", "%f"}},
      {"\"a \\\"b\\\" \\$HOME \\x\" c", {"a \"b\" $HOME \\x", "c"}},
      {"a\\ b \\'c\\'", {"a b", "'c'"}},
      {"run '' x", {"run", "", "x"}},
      {"pre'fix'\"ed\" $HOME ~ *", {"prefixed", "$HOME", "~", "*"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    std::string reason;
    ASSERT_TRUE(SplitCommandWords(c.line, words, reason)) << c.line << ": " << reason;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(CommandWords, RefuseWhatAShellWouldNotEnd) {
  const char* refused[] = {"fuse 'open", "fuse \"open", "fuse end\\", "", "   "};
  for (const char* line : refused) {
    std::vector<std::string> words;
    std::string reason;
    EXPECT_FALSE(SplitCommandWords(line, words, reason)) << line;
    EXPECT_FALSE(reason.empty()) << line;
  }
}

}  // namespace
}  // namespace tharn
