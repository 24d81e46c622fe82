// Browser key events in the desktop's terms: KeyboardEvent.code (the key's
// place) and KeyboardEvent.key (what it types in the active layout) become a
// `Key` and its modifiers, and then what the program gets, through the same
// translation table as the desktop window.
#pragma once

#include <optional>
#include <string_view>

#include "hosts/web/page_numbers.h"
#include "machine/keys/key_translation.h"
#include "platform/host.h"

namespace tharn {

Key KeyOfWeb(std::string_view code, std::string_view key);
KeyModifiers ModifiersOfWeb(int bits);

// What one key press gives the program. Nothing when the key means nothing
// to it, so the browser may keep it; `typed` is then true when the key
// would type a character the program has no use for.
struct WebKeyPress {
  std::optional<HostEvent> event;
  bool typed = false;
};
WebKeyPress TranslateWebKey(std::string_view code, std::string_view key, int modifierBits);

}  // namespace tharn
