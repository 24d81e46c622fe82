#include "machine/keys/keyboard.h"

#include <ostream>
#include <vector>

#include "machine/program_exit.h"
#include "machine/run_time.h"
#include "machine/text/upper_case.h"

namespace tharn {

namespace {

// The close guard's question: Return quits, Esc keeps editing.
const Confirmation kQuitQuestion{"Unsaved edits", "The world in memory has edits that are not saved. Quit anyway?",
                                 "Quit", "Keep editing"};

}  // namespace

namespace {
// How long KeyPressed lets the host wait for an event when none is queued.
// The wait ends as soon as a key arrives, so its length costs no latency.
constexpr int kKeyPressedWaitMs = 100;
}  // namespace

Keyboard::Keyboard(Host& host, GraphDevice& graph, std::ostream& out)
    : host_(host), graph_(graph), out_(out) {}

void Keyboard::Accept(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Kind::Char:
      buffer_.push_back({event.code, false});
      break;
    case HostEvent::Kind::Scan:
      buffer_.push_back({0, false});
      buffer_.push_back({event.code, true});
      break;
    case HostEvent::Kind::Break:
      breakPending_ = true;
      break;
    case HostEvent::Kind::Close:
      // Closing the window ends the program as Q does, unless the user
      // would lose edits and chooses to keep editing.
      // A host that cannot ask lets the program end, as it always has.
      // A box closed unanswered keeps the edits too.
      if (unsavedEdits && unsavedEdits()) {
        const ConfirmAnswer answer = host_.Confirm(kQuitQuestion);
        if (answer == ConfirmAnswer::No || answer == ConfirmAnswer::Closed) break;
      }
      graph_.CloseGraph();
      throw ProgramExit{0};
    case HostEvent::Kind::Screenshot:
      if (screenshot) screenshot();
      break;
  }
  DropExpected();
}

void Keyboard::BeforeWait() {
  graph_.Present();
  if (beforeWait) beforeWait();
}

std::uint8_t Keyboard::ReadKey() {
  for (;;) {
    if (breakPending_) {
      breakPending_ = false;
      buffer_.clear();
      out_ << "^C" << std::endl;
      throw ProgramExit{255};
    }
    if (!buffer_.empty()) {
      const Buffered key = buffer_.front();
      buffer_.pop_front();
      lastWasScanCode_ = key.scanCode;
      return key.code;
    }
    BeforeWait();
    HostEvent event;
    if (idle) {
      if (host_.WaitEvent(event, kIdleAfterMs)) {
        Accept(event);
        continue;
      }
      idle();
    }
    if (host_.WaitEvent(event, -1)) Accept(event);
  }
}

bool Keyboard::KeyPressed() {
  if (breakPending_ || !buffer_.empty()) return true;
  BeforeWait();
  HostEvent event;
  if (host_.WaitEvent(event, kKeyPressedWaitMs)) Accept(event);
  return breakPending_ || !buffer_.empty();
}

void Keyboard::Delay(int ms) {
  BeforeWait();
  std::vector<HostEvent> arrived;
  host_.Sleep(ms, arrived);
  for (const HostEvent& event : arrived) Accept(event);
}

// Keys typed ahead are in the buffer already; the rest are looked at as they come.
void Keyboard::DropIfNext(std::string sequence) {
  toDrop_ = std::move(sequence);
  DropExpected();
}

void Keyboard::DropExpected() {
  while (!toDrop_.empty() && !buffer_.empty()) {
    if (UpCase(buffer_.front().code) != UpCase(static_cast<std::uint8_t>(toDrop_.front()))) {
      toDrop_.clear();
      return;
    }
    buffer_.pop_front();
    toDrop_.erase(0, 1);
  }
}

}  // namespace tharn
