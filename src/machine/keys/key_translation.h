// What a key press means to a DOS program: the character or scan code the PC
// keyboard BIOS would have put in the key buffer for a key and the modifiers
// held with it. Window back ends name their keys with `Key` and let text
// input supply the characters of printable keys, so that every keyboard
// layout types what its keys show.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host.h"

namespace tharn {

// Keys by their place on a PC keyboard. Letters stand for the letter a key
// types in the active layout; all other keys for their position.
enum class Key : std::uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe,
  Grave, Comma, Period, Slash,
  Enter, Escape, Backspace, Tab,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadEnter, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus,
  Pause, ScrollLock,
  Other,  // any key not above; whatever text it types still arrives
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;    // the left Alt key
  bool altGr = false;  // the right Alt key, which many layouts use for more characters
  bool numLock = false;
};

struct KeyOutcome {
  enum class Kind : std::uint8_t {
    Nothing,  // the key means nothing to the program (any text it types is dropped)
    Text,     // its character comes through text input, not from the key press
    Event,    // `event` is what the key press gives
  };
  Kind kind = Kind::Nothing;
  HostEvent event;

  bool operator==(const KeyOutcome&) const = default;
};

KeyOutcome TranslateKey(Key key, KeyModifiers modifiers);

// The key of a name as key scripts write it ("Up", "PgDn", "F9", "Esc",
// "Enter", "A", "7", ...); nothing for an unknown name.
std::optional<Key> KeyByName(std::string_view name);

}  // namespace tharn
