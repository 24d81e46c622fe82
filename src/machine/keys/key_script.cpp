#include "machine/keys/key_script.h"

#include "machine/keys/key_translation.h"
#include "machine/text/code_page_437.h"
#include "machine/text/utf8.h"

namespace tharn {

namespace {

// `before` "`text`" `after`, built by appending (GCC 12 misreads the same
// built with operator+ as an overlapping copy).
std::string Quoted(std::string_view before, std::string_view text, std::string_view after = "") {
  std::string message(before);
  message.append(" \"").append(text).append("\"").append(after);
  return message;
}

// "{Ctrl+Alt+F1}" without its braces: modifiers, then one key name.
bool NamedKey(std::string_view text, std::vector<HostEvent>& events, std::string& error) {
  if (text == "Close") {
    events.push_back({HostEvent::Kind::Close, 0});
    return true;
  }
  if (text == "Break") text = "Ctrl+Pause";
  KeyModifiers modifiers;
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
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  const std::optional<Key> key = KeyByName(name);
  if (!key) {
    error = Quoted("unknown key", text);
    return false;
  }
  const KeyOutcome outcome = TranslateKey(*key, modifiers);
  if (outcome.kind == KeyOutcome::Kind::Text) {
    error = Quoted("key", text, " types a character: write the character itself");
    return false;
  }
  if (outcome.kind == KeyOutcome::Kind::Event) events.push_back(outcome.event);
  return true;
}

}  // namespace

bool KeyScriptEvents(std::string_view script, std::vector<HostEvent>& events, std::string& error) {
  events.clear();
  for (std::size_t at = 0; at < script.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(script[at]);
    if (c == '{' && at + 1 < script.size() && script[at + 1] == '{') {
      events.push_back({HostEvent::Kind::Char, '{'});
      ++at;
    } else if (c == '{') {
      const std::size_t close = script.find('}', at);
      if (close == std::string_view::npos) {
        error = "\"{\" without \"}\"";
        return false;
      }
      if (!NamedKey(script.substr(at + 1, close - at - 1), events, error)) return false;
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
      at = end - 1;
    } else {
      error = "character " + std::to_string(c) + " cannot be typed";
      return false;
    }
  }
  return true;
}

}  // namespace tharn
