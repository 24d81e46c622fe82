/*
 * Turns a script string into host events in one pass from left to right, adding each event to the
 * caller's list as it is recognised. Plain characters become Char events directly, while text in
 * braces goes to the pointer parser if it starts with a pointer verb and to the key parser
 * otherwise. The pointer's last place is the one state carried between tokens. The first fault
 * stops the pass with a message in `error`, and events from before it stay in the list, so a
 * caller must heed the result.
 */
#include "machine/keys/key_script.h"

#include <algorithm>
#include <utility>

#include "machine/keys/key_translation.h"
#include "text/code_page_437.h"
#include "text/utf8.h"

namespace tharn {

namespace {

// Starts at (0, 0), so a release with no place before any other pointer token happens there.
struct PointerPlace {
  int x = 0, y = 0;
};

// `before` "`text`" `after`, built by appending (GCC 12 misreads the same
// built with operator+ as an overlapping copy).
std::string Quoted(std::string_view before, std::string_view text, std::string_view after = "") {
  std::string message(before);
  message.append(" \"").append(text).append("\"").append(after);
  return message;
}

// The words of a pointer token, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  // Runs of blanks give no empty words, and the views point into `text`, so nothing is copied.
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return words;
}

// Digits only, so no sign gets through, and at most four of them, so std::stoi can neither throw
// nor overflow.
bool Coordinate(std::string_view text, int& value) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  value = std::stoi(std::string(text));
  return true;
}

// Only the upper bounds need a test, since Coordinate lets no negative number through. `x` may
// already be written when the result is false.
bool Place(std::string_view text, int& x, int& y) {
  const std::size_t comma = text.find(',');
  return comma != std::string_view::npos && Coordinate(text.substr(0, comma), x) &&
         Coordinate(text.substr(comma + 1), y) && x < kScreenWidth && y < kScreenHeight;
}

// "{Press R 10,20}" and its kin without braces; the pointer's last place is
// kept from one token to the next, for a release that names none.
bool PointerToken(std::string_view text, PointerPlace& at, std::vector<HostEvent>& events, std::string& error) {
  std::vector<std::string_view> words = Words(text);
  // There is always a first word here, because IsPointerToken has found a verb at the start of the
  // text.
  const std::string_view verb = words.front();
  words.erase(words.begin());
  PointerButton button = PointerButton::Left;
  bool shift = false, ctrl = false;
  // A word with a comma is a place, so the button can be left out: in "Press 10,20" the second
  // word is not taken for a name and the button stays left.
  if (!words.empty() && words.front().find(',') == std::string_view::npos) {
    const std::string_view name = words.front();
    if (name == "L") {
    } else if (name == "R") {
      button = PointerButton::Right;
    } else if (name == "Shift+L") {
      shift = true;
    } else if (name == "Ctrl+L") {
      ctrl = true;
    } else {
      error = Quoted("unknown button", name, ": L, R, Shift+L or Ctrl+L");
      return false;
    }
    words.erase(words.begin());
  }
  std::vector<std::pair<int, int>> places;
  for (std::string_view word : words) {
    int x = 0, y = 0;
    if (!Place(word, x, y)) {
      error = Quoted("bad place", word, ": X,Y within 640 x 480");
      return false;
    }
    places.emplace_back(x, y);
  }
  // A release may name its place; a drag has two at least; the rest one.
  const bool placesFit = verb == "Release" ? places.size() <= 1
                         : verb == "Drag"  ? places.size() >= 2
                                           : places.size() == 1;
  // A move carries no button of its own, so naming any but the plain left one is refused.
  if (!placesFit || (verb == "Move" && (shift || ctrl || button != PointerButton::Left))) {
    error = Quoted("pointer token", text, " has the wrong places or button");
    return false;
  }
  auto add = [&](PointerAction action, int x, int y) {
    events.push_back(PointerEvent(action, button, shift, x, y, ctrl));
    at = {x, y};
  };
  if (verb == "Press") {
    add(PointerAction::Press, places[0].first, places[0].second);
  } else if (verb == "Move") {
    add(PointerAction::Move, places[0].first, places[0].second);
  } else if (verb == "Release") {
    // The named place replaces the remembered one first, so both forms of release then use `at`.
    if (!places.empty()) at = {places[0].first, places[0].second};
    add(PointerAction::Release, at.x, at.y);
  } else if (verb == "Click") {
    add(PointerAction::Press, places[0].first, places[0].second);
    add(PointerAction::Release, places[0].first, places[0].second);
  } else {
    // Only Drag is left of the verbs IsPointerToken admits. Three places give four events: a
    // press, two moves and a release at the third place.
    add(PointerAction::Press, places[0].first, places[0].second);
    for (std::size_t k = 1; k < places.size(); ++k) add(PointerAction::Move, places[k].first, places[k].second);
    add(PointerAction::Release, places.back().first, places.back().second);
  }
  return true;
}

// The verb must be the whole text or be followed by a blank; a longer word that merely begins with
// one is read as a key name.
bool IsPointerToken(std::string_view text) {
  for (std::string_view verb : {"Press", "Move", "Release", "Click", "Drag"})
    if (text == verb || (text.size() > verb.size() && text.substr(0, verb.size()) == verb && text[verb.size()] == ' '))
      return true;
  return false;
}

// "{Ctrl+Alt+F1}" without its braces: modifiers, then one key name.
bool NamedKey(std::string_view text, std::vector<HostEvent>& events, std::string& error) {
  if (text == "Close") {
    events.push_back({HostEvent::Kind::Close, 0});
    return true;
  }
  if (text == "Break") text = "Ctrl+Pause";
  KeyModifiers modifiers;
  // Each round takes one modifier off the front: "Ctrl+Alt+F1" loses "Ctrl", then "Alt", and
  // leaves "F1". A plus sign at the very end is not a separator, so it stays in the key name.
  for (std::size_t plus = text.find('+'); plus != std::string_view::npos && plus + 1 < text.size();
       plus = text.find('+')) {
    const std::string_view modifier = text.substr(0, plus);
    if (modifier == "Shift") modifiers.shift = true;
    else if (modifier == "Ctrl") modifiers.ctrl = true;
    else if (modifier == "Alt") modifiers.alt = true;
    else {
      error = Quoted("unknown modifier", modifier);
      return false;
    }
    text.remove_prefix(plus + 1);
  }
  std::string name(text);
  // A single letter counts in either case, so "{Alt+x}" equals "{Alt+X}"; longer names are looked
  // up as written.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  const std::optional<Key> key = KeyByName(name);
  if (!key) {
    error = Quoted("unknown key", text);
    return false;
  }
  const KeyOutcome outcome = TranslateKey(*key, modifiers);
  // The translation gives no character for such a key, so accepting it would silently type
  // nothing.
  if (outcome.kind == KeyOutcome::Kind::Text) {
    error = Quoted("key", text, " types a character: write the character itself");
    return false;
  }
  // A key that means nothing to the program is still valid in a script and adds no event.
  if (outcome.kind == KeyOutcome::Kind::Event) events.push_back(outcome.event);
  return true;
}

}  // namespace

bool KeyScriptEvents(std::string_view script, std::vector<HostEvent>& events, std::string& error) {
  events.clear();
  PointerPlace pointerAt;
  for (std::size_t at = 0; at < script.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(script[at]);
    // Tested before the token case, so "{{Up}" types the four characters "{Up}" and presses no
    // key.
    if (c == '{' && at + 1 < script.size() && script[at + 1] == '{') {
      events.push_back({HostEvent::Kind::Char, '{'});
      ++at;
    } else if (c == '{') {
      const std::size_t close = script.find('}', at);
      if (close == std::string_view::npos) {
        error = "\"{\" without \"}\"";
        return false;
      }
      const std::string_view token = script.substr(at + 1, close - at - 1);
      if (IsPointerToken(token) ? !PointerToken(token, pointerAt, events, error) : !NamedKey(token, events, error))
        return false;
      // The loop's own step then moves past the closing brace.
      at = close;
    } else if (c >= 32 && c <= 126) {
      events.push_back({HostEvent::Kind::Char, c});
    } else if (c >= 0x80) {
      // A character beyond ASCII types its code, as a window's text input
      // does; one the code page lacks types nothing.
      std::size_t end = at;
      if (!NextUtf8(script, end)) {
        error = "the script is not UTF-8 at byte " + std::to_string(at);
        return false;
      }
      if (const std::optional<std::uint8_t> code = TypedCode(script.substr(at, end - at)))
        events.push_back({HostEvent::Kind::Char, *code});
      // `end` is just past the character, and the loop adds one: a two-byte character at byte 5
      // has `end` 7, so `at` becomes 6 and the next round starts at 7.
      at = end - 1;
    } else {
      // Control characters and 127 end here, line breaks and tabs included; those keys need their
      // names in braces.
      error = "character " + std::to_string(c) + " cannot be typed";
      return false;
    }
  }
  return true;
}

}  // namespace tharn
