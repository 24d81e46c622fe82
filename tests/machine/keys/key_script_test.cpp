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

TEST(KeyScript, RejectsWhatCannotBeTyped) {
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
