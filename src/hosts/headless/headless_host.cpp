/*
 * Plays a scripted user: the building calls append events to one queue, and WaitEvent takes them
 * from its front. Show keeps a copy of the picture that the onWait callback can inspect before
 * each wait is answered.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>

namespace tharn {

HeadlessHost& HeadlessHost::Type(std::string_view characters) {
  for (char c : characters) script_.push_back(HostEvent{HostEvent::Kind::Char, static_cast<std::uint8_t>(c)});
  return *this;
}

HeadlessHost& HeadlessHost::Press(std::uint8_t scanCode) {
  script_.push_back(HostEvent{HostEvent::Kind::Scan, scanCode});
  return *this;
}

HeadlessHost& HeadlessHost::Push(HostEvent event) {
  script_.push_back(event);
  return *this;
}

HeadlessHost& HeadlessHost::Pause() {
  script_.push_back(std::nullopt);
  return *this;
}

bool HeadlessHost::OpenDisplay(std::string& reason) {
  if (!displayAvailable_) {
    reason = "No display: the headless host was started without one.";
    return false;
  }
  displayOpen_ = true;
  return true;
}

// Pixels changed outside the given rectangles stay stale in the copy, which is how a forgotten
// rectangle shows up.
void HeadlessHost::Show(const Page& visible, std::span<const ScreenRect> changed) {
  lastChanged_.assign(changed.begin(), changed.end());
  for (const ScreenRect& rect : changed) CopyRect(visible, rect, shown_);
  ++showCount_;
}

bool HeadlessHost::WaitEvent(HostEvent& event, int timeoutMs) {
  // Runs before the queue is tested, so keys pushed by the callback are delivered in this same
  // wait.
  if (onWait) onWait(shown_);
  for (;;) {
    if (script_.empty()) {
      exhausted_ = true;
      event = {HostEvent::Kind::Close, 0};
      return true;
    }
    const std::optional<HostEvent> next = script_.front();
    script_.pop_front();
    if (next) {
      event = *next;
      return true;
    }
    // The pause is already consumed. With a pause and then "a" queued, a limit of 0 or more
    // returns false and the next wait gives "a"; a negative limit gives "a" at once.
    if (timeoutMs >= 0) return false;
  }
}

ConfirmAnswer HeadlessHost::Confirm(const Confirmation& question) {
  // The text is recorded even when the question cannot be asked.
  confirmed.push_back(question.text);
  if (!displayOpen_ || confirmAnswers.empty()) return ConfirmAnswer::NotAsked;
  const ConfirmAnswer answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

// Scripted keys are all "typed" already; a delay only counts the time.
void HeadlessHost::Sleep(int ms, std::vector<HostEvent>& /*arrived*/) {
  if (ms > 0) sleptMs_ += static_cast<std::uint64_t>(ms);
}

}  // namespace tharn
