// SDL's names for keys and modifiers, turned into the program's own.
#pragma once

#include <SDL.h>

#include "machine/keys/key_translation.h"

namespace tharn {

// Letters by the letter the layout puts on the key (so Ctrl+A is Ctrl+A on an
// AZERTY keyboard too); a layout without Latin letters falls back on the
// key's position. All other keys by position.
Key KeyOfSdl(const SDL_Keysym& keysym);
KeyModifiers ModifiersOfSdl(Uint16 mod);

}  // namespace tharn
