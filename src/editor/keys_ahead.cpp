// The keys a cell plan types, read by the editor's passes ahead of the
// keyboard, so that the user's own keys and the pointer wait behind them.
#include "editor/editor.h"

namespace tharn {

namespace {
// What a pass reads past the keys it was given: a character no step acts on.
constexpr std::uint8_t kNothing = ' ';
}  // namespace

// The pass's own key stays its key: a pass that runs a plan goes on as the
// key it read would have it. Keys given inside keys still to come are typed first.
void Editor::RunKeys(const std::vector<HostEvent>& keys) {
  const std::uint8_t rawKey = state_.RawKey, key = state_.Key;
  const std::size_t after = keysAhead_.size();
  for (auto event = keys.rbegin(); event != keys.rend(); ++event) {
    if (event->kind == HostEvent::Kind::Char) {
      keysAhead_.push_front({event->code, false});
    } else if (event->kind == HostEvent::Kind::Scan) {
      keysAhead_.push_front({event->code, true});
      keysAhead_.push_front({0, false});
    }
  }
  struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
  } running(keysRunning_);
  while (keysAhead_.size() > after) RunPass();
  state_.RawKey = rawKey;
  state_.Key = key;
}

Editor::ReadCharacter Editor::ReadEditorKey(CommandWait* wait) {
  if (!keysAhead_.empty()) {
    const ReadCharacter next = keysAhead_.front();
    keysAhead_.pop_front();
    return next;
  }
  if (keysRunning_ > 0) return {kNothing, false};
  Keyboard& keyboard = machine_.keyboard;
  const std::uint8_t code = keyboard.ReadKey(&strokes_, wait);
  return {code, keyboard.LastWasScanCode()};
}

bool Editor::EditorKeyWaiting() { return keysRunning_ > 0 || machine_.keyboard.KeyPressed(); }

}  // namespace tharn
