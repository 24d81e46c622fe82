// SDL's keys and modifiers in the program's own terms: one table of cases.
// Only this test program sees SDL, as only hosts/sdl/ and app/ do.
#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace tharn {
namespace {

// Letters go by the keycode and digits by the position: SDLK_q at SDL_SCANCODE_A is Q, while
// SDLK_AMPERSAND at SDL_SCANCODE_1 is Digit1. When the keycode is no Latin letter, as with 0x0444,
// the position gives the letter, here F.
TEST(SdlKeys, KeysAreTakenByTheirLetterOrByTheirPosition) {
  struct Case {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Key key;
  };
  // The last row depends on the platform: the same Num Lock codes mean Pause on Windows and Other
  // elsewhere.
  const Case cases[] = {
      {"a letter", SDLK_g, SDL_SCANCODE_G, Key::G},
      {"a letter by the layout (AZERTY's A key)", SDLK_q, SDL_SCANCODE_A, Key::Q},
      {"a layout without Latin letters", 0x0444, SDL_SCANCODE_F, Key::F},
      {"a digit by its position (AZERTY's &)", SDLK_AMPERSAND, SDL_SCANCODE_1, Key::Digit1},
      {"zero", SDLK_0, SDL_SCANCODE_0, Key::Digit0},
      {"the key left of Z", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, Key::Backslash},
      {"the ISO hash key", SDLK_BACKSLASH, SDL_SCANCODE_NONUSHASH, Key::Backslash},
      {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, Key::Enter},
      {"the other Return", SDLK_RETURN2, SDL_SCANCODE_RETURN2, Key::Enter},
      {"Enter of the keypad", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
      {"keypad 7", SDLK_KP_7, SDL_SCANCODE_KP_7, Key::Keypad7},
      {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, Key::PageDown},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, Key::F12},
      {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, Key::Pause},
      {"Scroll Lock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, Key::ScrollLock},
      {"a key the program does not know", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, Key::Other},
#ifdef _WIN32
      {"Ctrl+Pause as Windows hands it over", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, Key::Pause},
#else
      {"Num Lock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, Key::Other},
#endif
  };
  for (const Case& c : cases) {
    // The rest of the structure stays zero, so only the keycode and the scancode differ between
    // the cases.
    SDL_Keysym keysym{};
    keysym.sym = c.sym;
    keysym.scancode = c.scancode;
    EXPECT_EQ(KeyOfSdl(keysym), c.key) << c.what;
  }
}

// The right Alt and the mode key set altGr and leave alt false, so a character typed with AltGr is
// not taken for an Alt key.
TEST(SdlKeys, ModifiersTellLeftAltFromAltGr) {
  struct Case {
    const char* what;
    Uint16 mod;
    bool shift, ctrl, alt, altGr, numLock;
  };
  // Each row gives all five flags, so a modifier that also sets a flag it should not fails as
  // well. The last row joins a left and a right key, as SDL's modifiers are bits that can be set
  // together.
  const Case cases[] = {
      {"none", KMOD_NONE, false, false, false, false, false},
      {"either Shift", KMOD_LSHIFT, true, false, false, false, false},
      {"the right Shift", KMOD_RSHIFT, true, false, false, false, false},
      {"the right Ctrl", KMOD_RCTRL, false, true, false, false, false},
      {"the left Alt", KMOD_LALT, false, false, true, false, false},
      {"the right Alt is AltGr", KMOD_RALT, false, false, false, true, false},
      {"the mode key is AltGr", KMOD_MODE, false, false, false, true, false},
      {"Num Lock", KMOD_NUM, false, false, false, false, true},
      {"Caps Lock counts for nothing", KMOD_CAPS, false, false, false, false, false},
      {"Ctrl and Shift", KMOD_LCTRL | KMOD_RSHIFT, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    const KeyModifiers m = ModifiersOfSdl(c.mod);
    // Each flag has its own check, so a failure shows which one is wrong and the others are still
    // compared.
    EXPECT_EQ(m.shift, c.shift) << c.what;
    EXPECT_EQ(m.ctrl, c.ctrl) << c.what;
    EXPECT_EQ(m.alt, c.alt) << c.what;
    EXPECT_EQ(m.altGr, c.altGr) << c.what;
    EXPECT_EQ(m.numLock, c.numLock) << c.what;
  }
}

}  // namespace
}  // namespace tharn
