// A click on a line of the main menu acts as the line's letter; anywhere else
// at the menu the pointer does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keys/key_script.h"
#include "shell/menu_clicks.h"
#include "support/headless_program.h"

namespace tharn {
namespace {

using testing::HeadlessProgram;

TEST(MenuClicks, EachCommandLineIsItsLetter) {
  struct Case {
    int x, y;
    char letter;  // 0: none
  };
  const Case cases[] = {
      {170, 140, 'E'}, {400, 144, 'E'}, {153, 136, 'E'}, {477, 150, 'E'},  // the band, edge to edge
      {170, 155, 'L'}, {170, 170, 'M'}, {170, 185, 'C'}, {170, 200, 'S'}, {170, 215, 'Q'}, {170, 225, 'Q'},
      {152, 140, 0},   {478, 140, 0},   {170, 135, 0},   {170, 226, 0},  // outside the bands and the box
      {230, 110, 0},   {100, 300, 0},   {20, 140, 0},
  };
  for (const Case& c : cases) {
    const std::optional<std::uint8_t> letter = MenuLetterAt(c.x, c.y);
    EXPECT_EQ(letter.value_or(0), static_cast<std::uint8_t>(c.letter)) << c.x << "," << c.y;
  }
}

// The program's screen and exit after a script.
struct Ran {
  int code;
  bool exhausted;
  Page screen;
};
Ran RunScript(const std::string& script) {
  HeadlessProgram run;
  std::vector<HostEvent> events;
  std::string error;
  EXPECT_TRUE(KeyScriptEvents(script, events, error)) << error;
  for (const HostEvent& event : events) run.host.Push(event);
  const int code = run.Run();
  return {code, run.host.ScriptExhausted(), run.host.Shown()};
}

TEST(MenuClicks, AClickDoesWhatItsLetterDoes) {
  // Q: the program ends there, with the script not yet run out.
  const Ran quit = RunScript("{Click 200,216}x");
  EXPECT_EQ(quit.code, 0);
  EXPECT_FALSE(quit.exhausted);
  // E without a world: the editor's " NO DATA !" screen. L: the prompt, with
  // either button.
  EXPECT_TRUE(RunScript("{Click 200,141}").screen == RunScript("E").screen);
  EXPECT_TRUE(RunScript("{Click R 200,156}").screen == RunScript("L").screen);
  // Off the lines, nothing: not even the menu's redraw that a key brings.
  EXPECT_TRUE(RunScript("{Click 20,20}{Drag L 200,300 210,310}").screen == RunScript("").screen);
  EXPECT_FALSE(RunScript("{Click 20,20}").screen == RunScript("x").screen);
}

}  // namespace
}  // namespace tharn
