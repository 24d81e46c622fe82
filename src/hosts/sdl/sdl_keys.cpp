/*
 * Turns the key and the modifier bits of an SDL key press into the values SdlHost::HandleKeyDown
 * passes on to TranslateKey. A letter's Key is worked out as a distance from A; other keys are
 * looked up by scancode in a constant table. Nothing is kept between calls, so the two functions
 * depend on no order and on no earlier key.
 */
#include "hosts/sdl/sdl_keys.h"

namespace tharn {

namespace {

// Several scancodes may share one Key, as Return and Return2 both give Enter, but a scancode needs
// a single row: the search stops at the first match.
struct ScancodeRow {
  SDL_Scancode scancode;
  Key key;
};

// clang-format off
constexpr ScancodeRow kScancodes[] = {
  {SDL_SCANCODE_0, Key::Digit0}, {SDL_SCANCODE_1, Key::Digit1}, {SDL_SCANCODE_2, Key::Digit2},
  {SDL_SCANCODE_3, Key::Digit3}, {SDL_SCANCODE_4, Key::Digit4}, {SDL_SCANCODE_5, Key::Digit5},
  {SDL_SCANCODE_6, Key::Digit6}, {SDL_SCANCODE_7, Key::Digit7}, {SDL_SCANCODE_8, Key::Digit8},
  {SDL_SCANCODE_9, Key::Digit9},
  {SDL_SCANCODE_SPACE, Key::Space},              {SDL_SCANCODE_MINUS, Key::Minus},
  {SDL_SCANCODE_EQUALS, Key::Equals},            {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
  {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket}, {SDL_SCANCODE_BACKSLASH, Key::Backslash},
  {SDL_SCANCODE_NONUSBACKSLASH, Key::Backslash}, {SDL_SCANCODE_NONUSHASH, Key::Backslash},
  {SDL_SCANCODE_SEMICOLON, Key::Semicolon},      {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
  {SDL_SCANCODE_GRAVE, Key::Grave},              {SDL_SCANCODE_COMMA, Key::Comma},
  {SDL_SCANCODE_PERIOD, Key::Period},            {SDL_SCANCODE_SLASH, Key::Slash},
  {SDL_SCANCODE_RETURN, Key::Enter},             {SDL_SCANCODE_RETURN2, Key::Enter},
  {SDL_SCANCODE_ESCAPE, Key::Escape},            {SDL_SCANCODE_BACKSPACE, Key::Backspace},
  {SDL_SCANCODE_TAB, Key::Tab},
  {SDL_SCANCODE_UP, Key::Up},       {SDL_SCANCODE_DOWN, Key::Down},
  {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_RIGHT, Key::Right},
  {SDL_SCANCODE_HOME, Key::Home},   {SDL_SCANCODE_END, Key::End},
  {SDL_SCANCODE_PAGEUP, Key::PageUp}, {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
  {SDL_SCANCODE_INSERT, Key::Insert}, {SDL_SCANCODE_DELETE, Key::Delete},
  {SDL_SCANCODE_F1, Key::F1},   {SDL_SCANCODE_F2, Key::F2},   {SDL_SCANCODE_F3, Key::F3},
  {SDL_SCANCODE_F4, Key::F4},   {SDL_SCANCODE_F5, Key::F5},   {SDL_SCANCODE_F6, Key::F6},
  {SDL_SCANCODE_F7, Key::F7},   {SDL_SCANCODE_F8, Key::F8},   {SDL_SCANCODE_F9, Key::F9},
  {SDL_SCANCODE_F10, Key::F10}, {SDL_SCANCODE_F11, Key::F11}, {SDL_SCANCODE_F12, Key::F12},
  {SDL_SCANCODE_KP_0, Key::Keypad0}, {SDL_SCANCODE_KP_1, Key::Keypad1}, {SDL_SCANCODE_KP_2, Key::Keypad2},
  {SDL_SCANCODE_KP_3, Key::Keypad3}, {SDL_SCANCODE_KP_4, Key::Keypad4}, {SDL_SCANCODE_KP_5, Key::Keypad5},
  {SDL_SCANCODE_KP_6, Key::Keypad6}, {SDL_SCANCODE_KP_7, Key::Keypad7}, {SDL_SCANCODE_KP_8, Key::Keypad8},
  {SDL_SCANCODE_KP_9, Key::Keypad9},
  {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},     {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
  {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},     {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply},
  {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},       {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
  {SDL_SCANCODE_PAUSE, Key::Pause},                {SDL_SCANCODE_SCROLLLOCK, Key::ScrollLock},
#ifdef _WIN32
  // Windows hands Ctrl+Pause over as another key: as ScrollLock (the PC's
  // old Break key, which the table knows) on Windows itself, as NumLock
  // under Wine.
  {SDL_SCANCODE_NUMLOCKCLEAR, Key::Pause},
#endif
};
// clang-format on

}  // namespace

Key KeyOfSdl(const SDL_Keysym& keysym) {
  // Tested before the table, because a layout may put a letter where US keyboards have
  // punctuation: AZERTY's M has the semicolon's scancode and must not become Semicolon. The sum
  // needs Key's letters consecutive and in alphabetical order: SDLK_c is 99, SDLK_a 97, so c gives
  // Key::A + 2.
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (keysym.sym - SDLK_a));
  // A Cyrillic letter's sym, for one, lies outside a to z, so Ctrl with the key in C's place still
  // counts as C.
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (keysym.scancode - SDL_SCANCODE_A));
  for (const ScancodeRow& row : kScancodes)
    if (row.scancode == keysym.scancode) return row.key;
  // Caps Lock, for one, has no row and ends here; the caller still hands it to TranslateKey.
  return Key::Other;
}

KeyModifiers ModifiersOfSdl(Uint16 mod) {
  KeyModifiers modifiers;
  modifiers.shift = (mod & KMOD_SHIFT) != 0;
  modifiers.ctrl = (mod & KMOD_CTRL) != 0;
  // Left Alt alone: the right one counts as AltGr below, so KMOD_RALT by itself leaves alt false
  // and sets altGr.
  modifiers.alt = (mod & KMOD_LALT) != 0;
  modifiers.altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
  // The lock's state, not a key held down. Keypad keys get the same Key either way, so only this
  // flag carries the difference.
  modifiers.numLock = (mod & KMOD_NUM) != 0;
  return modifiers;
}

}  // namespace tharn
