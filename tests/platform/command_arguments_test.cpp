// The one reading of a program's words: what each word is, in order, and
// where a parse stops.
#include "platform/command_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tharn {
namespace {

using Kind = ArgumentWord::Kind;

const OptionSyntax kSyntax = {.flags = {"--json"}, .valued = {"--scale"}};

// A word as the test writes it: its kind's letter, then text and value.
std::string Shown(const ArgumentWord& word) {
  const char letter[] = {'o', 'h', 'f', 'v', 'u', 'm'};
  return std::string(1, letter[static_cast<int>(word.kind)]) + ":" + word.text +
         (word.kind == Kind::Valued ? "=" + word.value : "");
}

TEST(CommandArguments, EachWordIsReadForWhatItIs) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {{}, {}},
      {{"a.sna", "-", ""}, {"o:a.sna", "o:-", "o:"}},
      {{"--json", "--json=yes"}, {"f:--json", "u:--json=yes"}},
      {{"--scale", "4", "--scale=2"}, {"v:--scale=4", "v:--scale=2"}},
      {{"--scale=", "--scale", "", "a"}, {"m:--scale", "m:--scale", "o:a"}},  // an empty value is none
      {{"--scale", "-1"}, {"v:--scale=-1"}},
      {{"x", "--scale"}, {"o:x", "m:--scale"}},
      {{"--help", "-h", "-x", "--frob"}, {"h:--help", "h:-h", "u:-x", "u:--frob"}},
      {{"--", "--json", "--"}, {"o:--json", "o:--"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    for (const ArgumentWord& word : ReadArguments(kSyntax, c.args)) shown.push_back(Shown(word));
    EXPECT_EQ(shown, c.words) << ::testing::PrintToString(c.args);
  }
}

// A parse ends at help or at the first refused word; what came before stays.
TEST(CommandArguments, AParseStopsAtHelpOrTheFirstRefusal) {
  const ParsedArguments help = ParseArguments(kSyntax, {"a", "--help", "--frob"});
  EXPECT_TRUE(help.help);
  EXPECT_FALSE(help.refused);
  EXPECT_EQ(help.operands, std::vector<std::string>{"a"});

  const ParsedArguments refused = ParseArguments(kSyntax, {"--json", "--frob", "--help"});
  EXPECT_FALSE(refused.help);
  ASSERT_TRUE(refused.refused);
  EXPECT_EQ(refused.refused->text, "--frob");
  EXPECT_TRUE(refused.Has("--json"));

  const ParsedArguments whole = ParseArguments(kSyntax, {"a", "--scale=3", "b"});
  EXPECT_FALSE(whole.help || whole.refused);
  EXPECT_EQ(whole.operands, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(whole.options.at("--scale"), "3");
}

}  // namespace
}  // namespace tharn
