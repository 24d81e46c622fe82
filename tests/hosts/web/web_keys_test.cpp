#include "hosts/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace tharn {
namespace {

struct WebKeyCase {
  const char* code;  // KeyboardEvent.code
  const char* key;   // KeyboardEvent.key
  int modifiers;
  std::optional<HostEvent> event;
  bool typed;
};

constexpr HostEvent Char(std::uint8_t c) { return {HostEvent::Kind::Char, c}; }
constexpr HostEvent Scan(std::uint8_t c) { return {HostEvent::Kind::Scan, c}; }
constexpr HostEvent kBreak = {HostEvent::Kind::Break, 0};

// clang-format off
const WebKeyCase kCases[] = {
  // Characters come from .key, whatever the layout puts on the key.
  {"KeyE",        "e",          0,                    Char('e'),  false},
  {"KeyE",        "E",          kWebShift,            Char('E'),  false},
  {"KeyQ",        "a",          0,                    Char('a'),  false},   // AZERTY
  {"Digit7",      "/",          kWebShift,            Char('/'),  false},   // German
  {"Period",      ".",          0,                    Char('.'),  false},
  {"Space",       " ",          0,                    Char(' '),  false},
  {"Numpad5",     "5",          kWebNumLock,          Char('5'),  false},
  {"KeyQ",        "@",          kWebAltGraph | kWebCtrl | kWebAlt, Char('@'), false},
  // Characters of the PC's code page become its codes; the rest are typed
  // and dropped.
  {"KeyE",        "\xc3\xa9",   0,                    Char(0x82), false},   // e acute
  {"KeyE",        "\xe2\x82\xac", 0,                 std::nullopt, true},  // the euro sign
  {"KeyX",        "\xce\xb6",   0,                    std::nullopt, true},  // zeta
  {"BracketLeft", "Dead",       0,                    std::nullopt, false},
  // Keys without a character give their scan codes.
  {"ArrowUp",     "ArrowUp",    0,                    Scan(72),   false},
  {"ArrowLeft",   "ArrowLeft",  0,                    Scan(75),   false},
  {"PageDown",    "PageDown",   0,                    Scan(81),   false},
  {"F5",          "F5",         0,                    Scan(63),   false},
  {"F12",         "F12",        0,                    Scan(134),  false},
  {"Numpad8",     "ArrowUp",    0,                    Scan(72),   false},
  {"Backspace",   "Backspace",  0,                    Char(8),    false},
  {"Tab",         "Tab",        0,                    Char(9),    false},
  {"Escape",      "Escape",     0,                    Char(27),   false},
  {"Enter",       "Enter",      0,                    Char(13),   false},
  {"NumpadEnter", "Enter",      0,                    Char(13),   false},
  // Ctrl and Alt with a letter, by the letter the layout types.
  {"KeyS",        "s",          kWebCtrl,             Char(19),   false},
  {"KeyX",        "x",          kWebAlt,              Scan(45),   false},
  {"KeyW",        "z",          kWebAlt,              Scan(44),   false},   // AZERTY
  // Pause is Ctrl-Break, with or without Ctrl (Chromium names it "Cancel").
  {"Pause",       "Pause",      0,                    kBreak,     false},
  {"Pause",       "Cancel",     kWebCtrl,             kBreak,     false},
  // Keys that mean nothing to the program stay with the browser.
  {"ShiftLeft",   "Shift",      kWebShift,            std::nullopt, false},
  {"AltLeft",     "Alt",        kWebAlt,              std::nullopt, false},
  {"Semicolon",   ";",          kWebCtrl,             std::nullopt, false},
  {"Tab",         "Tab",        kWebCtrl,             std::nullopt, false},
};
// clang-format on

TEST(WebKeys, BrowserKeysGiveWhatTheDesktopGives) {
  for (const WebKeyCase& c : kCases) {
    const WebKeyPress press = TranslateWebKey(c.code, c.key, c.modifiers);
    EXPECT_EQ(press.event, c.event) << c.code << " " << c.key << " " << c.modifiers;
    EXPECT_EQ(press.typed, c.typed) << c.code << " " << c.key << " " << c.modifiers;
  }
}

}  // namespace
}  // namespace tharn
