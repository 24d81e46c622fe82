#include "shell/file_name_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/screen_checks.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::HeadlessProgram;
using testing::TextShown;

struct PromptCase {
  const char* what;
  std::string keys;              // characters as typed, 0 standing before a scan code
  std::string name;              // the name the prompt gives
  std::size_t keysLeft = 0;      // keys after the one that ended the prompt
};

// Builds a script from key codes, for control characters and codes above 127; each code becomes
// one char, so 200 is compared as the same single byte in the expected name.
std::string Keys(std::initializer_list<int> codes) {
  std::string keys;
  for (int c : codes) keys.push_back(static_cast<char>(c));
  return keys;
}

TEST(FileNamePrompt, GivesTheNameTheKeysSpell) {
  const PromptCase cases[] = {
      {"Enter first", "\r", ""},
      {"full stop first", ".", ""},
      {"full stop ends", "ab.cd\r", "ab", 3},
      {"ten letters", "ABCDEFGHIJ\r", "ABCDEFGH"},
      {"Backspace is a Q", Keys({'A', 'B', 8, 'C', 13}), "ABQC"},
      {"Tab and Esc are Qs", Keys({9, 27, 13}), "QQ"},
      {"lower case kept", "map\r", "map"},
      {"space, star, backslash, colon", " *\\:\r", " *\\:"},
      {"codes from 128 up kept", Keys({200, 13}), std::string(1, static_cast<char>(200))},
  };
  // Each case gets a program of its own, so keys left over from one script cannot reach the next.
  // In "ab.cd" with Enter, the full stop ends the prompt and "c", "d" and Enter remain: 3 keys.
  for (const PromptCase& c : cases) {
    HeadlessProgram run;
    run.program->StartUp();
    run.host.Type(c.keys);
    FileNamePrompt& prompt = run.program->worldFiles().Prompt();
    EXPECT_EQ(prompt.PromptFileName(), c.name) << c.what;
    EXPECT_EQ(run.host.KeysLeft(), c.keysLeft) << c.what;
  }
}

TEST(FileNamePrompt, AnExtendedKeyAddsQAndTheCharacterOfItsScanCode) {
  HeadlessProgram run;
  run.program->StartUp();
  // Each press arrives as 0 and then the scan code. The 0 becomes Q; 72 is the character H, while
  // 15 is a control code and becomes Q too, so "a", "QH" and "QQ" make "aQHQQ".
  run.host.Type("a").Press(72).Press(15).Type("\r");  // cursor up, then Shift+Tab: scan code 15 < 32
  FileNamePrompt& prompt = run.program->worldFiles().Prompt();
  EXPECT_EQ(prompt.PromptFileName(), "aQHQQ");
}

TEST(FileNamePrompt, StartsEmptyEveryTime) {
  HeadlessProgram run;
  run.program->StartUp();
  run.host.Type("abc\r\r");
  FileNamePrompt& prompt = run.program->worldFiles().Prompt();
  // This call takes "abc" and its Enter; the second finds just the other Enter, so anything but an
  // empty name would be left from the first.
  prompt.PromptFileName();
  EXPECT_EQ(prompt.PromptFileName(), "");
}

TEST(FileNamePrompt, EchoesTheFirstEightCharactersOnTheBottomRowWithoutErasing) {
  HeadlessProgram run;
  run.program->StartUp();
  run.host.Type("ABCDEFGHIJ\r");
  run.program->machine().graph.ClearDevice();
  run.program->worldFiles().Prompt().PromptFileName();
  EXPECT_TRUE(TextShown(run.Screen(), 5, 459, "ABCDEFGH"));
  // Characters are 8 pixels wide, so the ninth would start 64 pixels to the right of the first.
  EXPECT_TRUE(TextShown(run.Screen(), 5 + 64, 459, "        "));  // the ninth and tenth left no trace
}

// Each character shows at once: the wait for the next key finds the name so
// far, and from the eighth character on the same eight.
TEST(FileNamePrompt, EchoesTheNameBeforeEachNextKey) {
  HeadlessProgram run;
  run.program->StartUp();
  run.program->machine().graph.ClearDevice();
  const std::string keys = "ABCDEFGHIJ\r";
  std::size_t taken = 0;
  // The hook runs at each wait, before the key is taken, so `taken` is the number of characters
  // typed so far.
  run.host.onWait = [&](const Page& shown) {
    const std::string echo = keys.substr(0, std::min<std::size_t>(taken, 8));
    // The blanks fill up ten cells: after ten letters the echo is eight of them and two blanks,
    // which shows that nothing is drawn past the eighth.
    EXPECT_TRUE(TextShown(shown, 5, 459, echo + std::string(10 - echo.size(), ' '))) << taken << " keys taken";
    ++taken;
  };
  run.host.Type(keys);
  run.program->worldFiles().Prompt().PromptFileName();
  // Ten letters and Enter make 11 waits; without this count a hook that never ran would pass.
  EXPECT_EQ(taken, keys.size());
}

// A host with a text field of its own (the page's) shows in it what the
// program holds after every key: a Backspace is a Q there too, and the
// ninth character is not there.
TEST(FileNamePrompt, TellsTheHostTheNameAfterEveryKey) {
  HeadlessProgram run;
  run.program->StartUp();
  run.host.Type(Keys({'a', 'b', 8, 'c', 13}));
  EXPECT_EQ(run.program->worldFiles().Prompt().PromptFileName(), "abQc");
  EXPECT_EQ(run.host.typedTexts, (std::vector<std::string>{"a", "ab", "abQ", "abQc"}));

  run.host.typedTexts.clear();
  run.host.Type("ABCDEFGHIJ\r");
  run.program->worldFiles().Prompt().PromptFileName();
  ASSERT_EQ(run.host.typedTexts.size(), 10u);
  EXPECT_EQ(run.host.typedTexts[7], "ABCDEFGH");
  EXPECT_EQ(run.host.typedTexts[9], "ABCDEFGH");
}

// The name each command opens, from what was typed at its prompt.
TEST(FileNamePrompt, CommandsCompleteTheNameOrTakeTheirDefault) {
  struct Case {
    const char* keys;
    const char* opened;
  };
  // An empty name, ended by Enter or a full stop, gives the command's default; a typed name keeps
  // its case and gets ".sna" after "l" and ".COM" after "m".
  const Case cases[] = {
      {"l\r", "l1.sna"},       {"l.", "l1.sna"},           {"lmap\r", "map.sna"},
      {"lMAP.", "MAP.sna"},    {"m\r", "tharnwld.com"},    {"mgame\r", "game.COM"},
  };
  for (const Case& c : cases) {
    testing::WorldSession session;
    session.PutDemoWorld();
    session.folder.Write("map.sna", MakeDemoSnapshot());
    session.folder.Write("MAP.sna", MakeDemoSnapshot());
    session.folder.Write("game.COM", MakeDemoGameExecutable());
    session.Type(c.keys).Type("q");
    EXPECT_TRUE(session.RunToQuit()) << c.keys;
    // Exactly one open is expected, so trying several spellings of a name in turn would fail here.
    ASSERT_EQ(session.files.Opened().size(), 1u) << c.keys;
    EXPECT_TRUE(testing::SameNames(session.files.Opened(), {c.opened})) << c.keys;
    EXPECT_TRUE(session.World().DataLoaded) << c.keys;
  }
}

}  // namespace
}  // namespace tharn
