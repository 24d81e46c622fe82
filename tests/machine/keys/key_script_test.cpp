/*
 * Feeds short key scripts to KeyScriptEvents and checks the host events it appends, or that it
 * refuses the script with a message. Plain characters become Char events, and names in braces
 * become key, break, close or pointer events. Accepted scripts are compared event by event, so
 * order counts as well as content. Refused ones need only a false result and a non-empty error;
 * what they leave in the events is not checked.
 */
#include "machine/keys/key_script.h"

#include <gtest/gtest.h>

namespace tharn {
namespace {

constexpr HostEvent Char(std::uint8_t c) { return {HostEvent::Kind::Char, c}; }
constexpr HostEvent Scan(std::uint8_t c) { return {HostEvent::Kind::Scan, c}; }

TEST(KeyScript, TurnsNotationIntoEvents) {
  struct Case {
    const char* script;
    std::vector<HostEvent> events;
  };
  // A doubled opening brace types one brace, while a lone closing brace stands for itself. An
  // empty list is still a success: {Pause} is accepted and gives no event.
  const Case cases[] = {
      {"", {}},
      {"Lq", {Char('L'), Char('q')}},
      {"a{{b", {Char('a'), Char('{'), Char('b')}},
      {"}", {Char('}')}},
      {"{Up}{PgDn}{F9}", {Scan(72), Scan(81), Scan(67)}},
      {"{Esc}{Enter}{Backspace}", {Char(27), Char(13), Char(8)}},
      {"{Ctrl+Left}{Shift+Tab}{Alt+x}{Alt+X}", {Scan(115), Scan(15), Scan(45), Scan(45)}},
      {"{Ctrl+a}", {Char(1)}},
      {"{Break}{Ctrl+Pause}", {{HostEvent::Kind::Break, 0}, {HostEvent::Kind::Break, 0}}},
      {"{Close}", {{HostEvent::Kind::Close, 0}}},
      {"{Pause}", {}},
      // UTF-8 types code page 437; what the code page lacks, and a character
      // whose code is a key's (below 32), types nothing.
      {"éa", {Char(130), Char('a')}},
      {"Çü£░ß", {Char(128), Char(129), Char(156), Char(176), Char(225)}},
      {"a€b", {Char('a'), Char('b')}},
      {"a☺♪b", {Char('a'), Char('b')}},
  };
  for (const Case& c : cases) {
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(KeyScriptEvents(c.script, events, error)) << c.script << ": " << error;
    EXPECT_EQ(events, c.events) << c.script;
  }
}

// Leaves out PointerEvent's last argument, Ctrl; the cases that hold Ctrl call PointerEvent
// directly.
HostEvent Pointer(PointerAction action, PointerButton button, bool shift, int x, int y) {
  return PointerEvent(action, button, shift, x, y);
}
constexpr auto kPress = PointerAction::Press, kMove = PointerAction::Move, kRelease = PointerAction::Release;
constexpr auto kL = PointerButton::Left, kR = PointerButton::Right;

TEST(KeyScript, TurnsPointerTokensIntoPointerEvents) {
  struct Case {
    const char* script;
    std::vector<HostEvent> events;
  };
  // A release without a place takes the last one: after {Press R 10,10}{Move 17,10} it falls at
  // 17,10. A lone Move carries the left button even while the right is down, but the moves within
  // a Drag carry the Drag's button and Ctrl.
  const Case cases[] = {
      {"{Click 100,200}", {Pointer(kPress, kL, false, 100, 200), Pointer(kRelease, kL, false, 100, 200)}},
      {"{Click R 0,0}", {Pointer(kPress, kR, false, 0, 0), Pointer(kRelease, kR, false, 0, 0)}},
      {"{Press R 10,10}{Move 17,10}{Release R}",
       {Pointer(kPress, kR, false, 10, 10), Pointer(kMove, kL, false, 17, 10), Pointer(kRelease, kR, false, 17, 10)}},
      {"{Press Shift+L 639,479}{Release L 5,6}",
       {Pointer(kPress, kL, true, 639, 479), Pointer(kRelease, kL, false, 5, 6)}},
      {"{Drag Ctrl+L 1,2 3,4}",
       {PointerEvent(kPress, kL, false, 1, 2, true), PointerEvent(kMove, kL, false, 3, 4, true),
        PointerEvent(kRelease, kL, false, 3, 4, true)}},
      {"{Drag R 1,2 3,4 5,6}",
       {Pointer(kPress, kR, false, 1, 2), Pointer(kMove, kR, false, 3, 4), Pointer(kMove, kR, false, 5, 6),
        Pointer(kRelease, kR, false, 5, 6)}},
      // Keys and the pointer in one script keep their order.
      {"c{Click 7,7}{Up}", {Char('c'), Pointer(kPress, kL, false, 7, 7), Pointer(kRelease, kL, false, 7, 7), Scan(72)}},
  };
  for (const Case& c : cases) {
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(KeyScriptEvents(c.script, events, error)) << c.script << ": " << error;
    EXPECT_EQ(events, c.events) << c.script;
  }
}

TEST(KeyScript, RejectsPointerTokensWithoutTheirPlaces) {
  // Places run from 0,0 to 639,479, so 640 and 480 are the first values refused. A Drag needs at
  // least two places, and Shift or Ctrl does not go with the right button.
  for (const char* script : {"{Click}", "{Click 1}", "{Click 1,}", "{Click 640,0}", "{Click 0,480}", "{Click -1,0}",
                             "{Press M 1,1}", "{Press R 1,1 2,2}", "{Move R 1,1}", "{Drag R 1,1}",
                             "{Release R 1,1 2,2}", "{Click 1,1,1}", "{Press Shift+R 1,1}",
                             "{Move Ctrl+L 1,1}", "{Press Ctrl+R 1,1}"}) {
    std::vector<HostEvent> events;
    std::string error;
    EXPECT_FALSE(KeyScriptEvents(script, events, error)) << script;
    EXPECT_FALSE(error.empty()) << script;
  }
}

TEST(KeyScript, RejectsWhatCannotBeTyped) {
  // The literal is split after \xE9 because the hex escape would otherwise take in the b. The
  // bytes C0 A9 are an overlong UTF-8 form of the closing parenthesis, 0x29.
  for (const char* script : {"{Up", "{Foo}", "{Hyper+Up}", "{a}", "{Shift+1}", "tab\there", "\xC3", "a\xE9" "b",
                             "\xC0\xA9"}) {
    std::vector<HostEvent> events;
    std::string error;
    EXPECT_FALSE(KeyScriptEvents(script, events, error)) << script;
    EXPECT_FALSE(error.empty()) << script;
  }
}

}  // namespace
}  // namespace tharn
