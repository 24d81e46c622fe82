#include "hosts/web/web_keys.h"

#include "text/code_page_437.h"
#include "text/utf8.h"

namespace tharn {

namespace {

struct CodeRow {
  std::string_view code;  // KeyboardEvent.code
  Key key;
};

// clang-format off
constexpr CodeRow kCodes[] = {
  {"Digit0", Key::Digit0}, {"Digit1", Key::Digit1}, {"Digit2", Key::Digit2}, {"Digit3", Key::Digit3},
  {"Digit4", Key::Digit4}, {"Digit5", Key::Digit5}, {"Digit6", Key::Digit6}, {"Digit7", Key::Digit7},
  {"Digit8", Key::Digit8}, {"Digit9", Key::Digit9},
  {"Space", Key::Space},                {"Minus", Key::Minus},
  {"Equal", Key::Equals},               {"BracketLeft", Key::LeftBracket},
  {"BracketRight", Key::RightBracket},  {"Backslash", Key::Backslash},
  {"IntlBackslash", Key::Backslash},    {"Semicolon", Key::Semicolon},
  {"Quote", Key::Apostrophe},           {"Backquote", Key::Grave},
  {"Comma", Key::Comma},                {"Period", Key::Period},
  {"Slash", Key::Slash},
  {"Enter", Key::Enter},                {"Escape", Key::Escape},
  {"Backspace", Key::Backspace},        {"Tab", Key::Tab},
  {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
  {"ArrowLeft", Key::Left},   {"ArrowRight", Key::Right},
  {"Home", Key::Home},        {"End", Key::End},
  {"PageUp", Key::PageUp},    {"PageDown", Key::PageDown},
  {"Insert", Key::Insert},    {"Delete", Key::Delete},
  {"F1", Key::F1},   {"F2", Key::F2},   {"F3", Key::F3},   {"F4", Key::F4},
  {"F5", Key::F5},   {"F6", Key::F6},   {"F7", Key::F7},   {"F8", Key::F8},
  {"F9", Key::F9},   {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
  {"Numpad0", Key::Keypad0}, {"Numpad1", Key::Keypad1}, {"Numpad2", Key::Keypad2},
  {"Numpad3", Key::Keypad3}, {"Numpad4", Key::Keypad4}, {"Numpad5", Key::Keypad5},
  {"Numpad6", Key::Keypad6}, {"Numpad7", Key::Keypad7}, {"Numpad8", Key::Keypad8},
  {"Numpad9", Key::Keypad9},
  {"NumpadDecimal", Key::KeypadPeriod},   {"NumpadEnter", Key::KeypadEnter},
  {"NumpadDivide", Key::KeypadDivide},    {"NumpadMultiply", Key::KeypadMultiply},
  {"NumpadSubtract", Key::KeypadMinus},   {"NumpadAdd", Key::KeypadPlus},
  {"Pause", Key::Pause},                  {"ScrollLock", Key::ScrollLock},
};
// clang-format on

Key LetterKey(char letter) {
  return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'a'));
}

}  // namespace

Key KeyOfWeb(std::string_view code, std::string_view key) {
  // A letter is the letter the layout puts on the key, as on the desktop.
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return LetterKey(key[0]);
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return LetterKey(static_cast<char>(key[0] - 'A' + 'a'));
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return LetterKey(static_cast<char>(code[3] - 'A' + 'a'));
  for (const CodeRow& row : kCodes)
    if (row.code == code) return row.key;
  return Key::Other;
}

KeyModifiers ModifiersOfWeb(int bits) {
  KeyModifiers modifiers;
  modifiers.shift = (bits & kWebShift) != 0;
  modifiers.ctrl = (bits & kWebCtrl) != 0;
  // A page cannot tell the two Alt keys apart; AltGr comes as its own state.
  modifiers.altGr = (bits & kWebAltGraph) != 0;
  modifiers.alt = (bits & kWebAlt) != 0 && !modifiers.altGr;
  modifiers.numLock = (bits & kWebNumLock) != 0;
  return modifiers;
}

WebKeyPress TranslateWebKey(std::string_view code, std::string_view key, int modifierBits) {
  const Key pressed = KeyOfWeb(code, key);
  KeyModifiers modifiers = ModifiersOfWeb(modifierBits);
  // A page gets Pause with or without Ctrl (Chromium calls Ctrl+Pause
  // "Cancel"); the key is there for the one thing it does on a PC with Ctrl.
  if (pressed == Key::Pause) modifiers = {.ctrl = true};
  const KeyOutcome outcome = TranslateKey(pressed, modifiers);
  switch (outcome.kind) {
    case KeyOutcome::Kind::Nothing:
      return {};
    case KeyOutcome::Kind::Event:
      return {outcome.event, false};
    case KeyOutcome::Kind::Text:
      break;
  }
  // The character comes from KeyboardEvent.key, in the program's own
  // character set, as the desktop takes text input.
  if (const std::optional<std::uint8_t> code = TypedCode(key))
    return {HostEvent{HostEvent::Kind::Char, *code}, false};
  // A character the code page lacks is typed and dropped; named keys
  // ("Dead", "Process", "Unidentified") type nothing.
  std::size_t at = 0;
  const bool oneCharacter = NextUtf8(key, at).has_value() && at == key.size();
  return {std::nullopt, oneCharacter};
}

}  // namespace tharn
