#include "shell/menu_clicks.h"

#include <string_view>

#include "shell/menu_texts.h"

namespace tharn {

namespace {

// Inside the menu box's inner frame, (152, 84) to (478, 228).
constexpr int kBoxLeft = 153, kBoxRight = 477;
// The command lines stand 15 pixel rows apart: each band is 15 rows high.
constexpr int kAboveText = 4, kBelowText = 10;

}  // namespace

// The command lines are the menu texts that begin "[ " and a letter.
std::optional<std::uint8_t> MenuLetterAt(int x, int y) {
  if (x < kBoxLeft || x > kBoxRight) return std::nullopt;
  for (const MenuText& line : MenuTexts) {
    if (line.text == nullptr || line.fromBottom) continue;
    const std::string_view text(line.text);
    if (text.size() < 3 || text.substr(0, 2) != "[ ") continue;
    if (y >= line.y - kAboveText && y <= line.y + kBelowText) return static_cast<std::uint8_t>(text[2]);
  }
  return std::nullopt;
}

bool MenuClicks::KeysFor(const HostEvent& pointer, std::vector<HostEvent>& keys) {
  if (pointer.action != PointerAction::Press) return true;
  if (const std::optional<std::uint8_t> letter = MenuLetterAt(pointer.x, pointer.y))
    keys.push_back({HostEvent::Kind::Char, *letter});
  return true;
}

}  // namespace tharn
