#include "machine/keys/key_translation.h"

#include <gtest/gtest.h>

namespace tharn {
namespace {

struct KeyCase {
  Key key;
  const char* held;  // S Shift, C Ctrl, A Alt, G AltGr, N NumLock
  KeyOutcome outcome;
};

KeyModifiers Held(const char* held) {
  KeyModifiers m;
  for (const char* c = held; *c != '\0'; ++c) {
    m.shift |= *c == 'S';
    m.ctrl |= *c == 'C';
    m.alt |= *c == 'A';
    m.altGr |= *c == 'G';
    m.numLock |= *c == 'N';
  }
  return m;
}

constexpr KeyOutcome kText = {KeyOutcome::Kind::Text, {}};
constexpr KeyOutcome kNothing = {};
constexpr KeyOutcome kBreak = {KeyOutcome::Kind::Event, {HostEvent::Kind::Break, 0}};
constexpr KeyOutcome Char(std::uint8_t c) { return {KeyOutcome::Kind::Event, {HostEvent::Kind::Char, c}}; }
constexpr KeyOutcome Scan(std::uint8_t c) { return {KeyOutcome::Kind::Event, {HostEvent::Kind::Scan, c}}; }

// clang-format off
const KeyCase kCases[] = {
  // Printable keys leave their characters to text input, whatever the layout.
  {Key::A,            "",   kText},    {Key::A,            "S",  kText},
  {Key::Digit7,       "",   kText},    {Key::Slash,        "S",  kText},
  {Key::Space,        "",   kText},    {Key::Other,        "",   kText},
  {Key::KeypadPlus,   "",   kText},
  // Ctrl+letter is the control character, with or without Shift.
  {Key::A,            "C",  Char(1)},  {Key::Z,            "CS", Char(26)},
  {Key::M,            "C",  Char(13)}, {Key::LeftBracket,  "C",  Char(27)},
  {Key::Semicolon,    "C",  kNothing},
  // Alt+letter and Alt+digit: the scan code of the key; Alt outranks Ctrl.
  {Key::Q,            "A",  Scan(16)}, {Key::P,            "A",  Scan(25)},
  {Key::A,            "A",  Scan(30)}, {Key::L,            "A",  Scan(38)},
  {Key::Z,            "A",  Scan(44)}, {Key::M,            "A",  Scan(50)},
  {Key::X,            "CA", Scan(45)},
  {Key::Digit1,       "A",  Scan(120)}, {Key::Digit0,      "A",  Scan(129)},
  {Key::Digit5,       "C",  kNothing},
  // AltGr types the layout's further characters; on other keys it is Alt.
  {Key::Q,            "G",  kText},    {Key::Q,            "CG", kText},
  {Key::F1,           "G",  Scan(104)},
  // Keys with a character of their own.
  {Key::Enter,        "",   Char(13)}, {Key::KeypadEnter,  "",   Char(13)},
  {Key::Escape,       "",   Char(27)}, {Key::Backspace,    "",   Char(8)},
  {Key::Tab,          "",   Char(9)},  {Key::Tab,          "S",  Scan(15)},
  // Keys without a character: their scan codes, Shift changing none of them.
  {Key::Up,           "",   Scan(72)}, {Key::Down,         "",   Scan(80)},
  {Key::Left,         "",   Scan(75)}, {Key::Right,        "S",  Scan(77)},
  {Key::Home,         "",   Scan(71)}, {Key::End,          "",   Scan(79)},
  {Key::PageUp,       "",   Scan(73)}, {Key::PageDown,     "",   Scan(81)},
  {Key::Insert,       "",   Scan(82)}, {Key::Delete,       "",   Scan(83)},
  {Key::F1,           "",   Scan(59)}, {Key::F10,          "",   Scan(68)},
  {Key::F11,          "",   Scan(133)}, {Key::F12,         "",   Scan(134)},
  {Key::F1,           "S",  Scan(84)}, {Key::F10,          "S",  Scan(93)},
  {Key::F1,           "C",  Scan(94)}, {Key::F10,          "C",  Scan(103)},
  {Key::F1,           "A",  Scan(104)}, {Key::F10,         "A",  Scan(113)},
  {Key::Left,         "C",  Scan(115)}, {Key::Right,       "C",  Scan(116)},
  {Key::End,          "C",  Scan(117)}, {Key::PageDown,    "C",  Scan(118)},
  {Key::Home,         "C",  Scan(119)}, {Key::PageUp,      "C",  Scan(132)},
  {Key::Up,           "C",  kNothing},
  // The keypad types digits under NumLock, Shift turning it round.
  {Key::Keypad8,      "N",  kText},    {Key::Keypad8,      "",   Scan(72)},
  {Key::Keypad8,      "NS", Scan(72)}, {Key::Keypad3,      "S",  kText},
  {Key::KeypadPeriod, "",   Scan(83)}, {Key::Keypad0,      "",   Scan(82)},
  {Key::Keypad9,      "C",  Scan(132)}, {Key::Keypad5,     "",   kNothing},
  // Ctrl+Pause (or Ctrl+ScrollLock) is Ctrl-Break; Pause alone is nothing.
  {Key::Pause,        "C",  kBreak},   {Key::ScrollLock,   "C",  kBreak},
  {Key::Pause,        "",   kNothing},
};
// clang-format on

TEST(KeyTranslation, GivesWhatThePcKeyboardGives) {
  for (const KeyCase& c : kCases) {
    const KeyOutcome got = TranslateKey(c.key, Held(c.held));
    EXPECT_EQ(got, c.outcome) << "key " << static_cast<int>(c.key) << " with \"" << c.held << "\": kind "
                              << static_cast<int>(got.kind) << " code " << static_cast<int>(got.event.code);
  }
}

}  // namespace
}  // namespace tharn
