#include "machine/keys/keyboard.h"

#include <vector>

#include "machine/program_exit.h"
#include "machine/run_time.h"
#include "text/upper_case.h"

namespace tharn {

namespace {
// How long KeyPressed lets the host wait for an event when none is queued.
// The wait ends as soon as a key arrives, so its length costs no latency.
constexpr int kKeyPressedWaitMs = 100;
}  // namespace

Keyboard::Keyboard(Host& host, GraphDevice& graph, TextSink& out, KeyboardListener& listener)
    : host_(host), graph_(graph), out_(out), listener_(listener) {}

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
      // Closing the window ends the program as Q does, unless the program
      // would rather go on (the user chose to keep the edits in memory).
      if (!listener_.MayClose()) break;
      graph_.CloseGraph();
      throw ProgramExit{0};
    case HostEvent::Kind::Screenshot:
      listener_.Screenshot();
      break;
    case HostEvent::Kind::Play:
      listener_.PlayRequested();
      break;
    case HostEvent::Kind::FileChanged:
      listener_.FileChanged();
      break;
    case HostEvent::Kind::Pointer:
      buffer_.push_back({0, false, event});
      break;
  }
  DropExpected();
}

void Keyboard::BeforeWait() {
  graph_.Present();
  listener_.BeforeWait();
}

std::uint8_t Keyboard::ReadKey(PointerMeaning* pointer, CommandWait* wait) {
  for (;;) {
    if (breakPending_) {
      breakPending_ = false;
      buffer_.clear();
      out_.Write("^C\n");
      throw ProgramExit{255};
    }
    MeanPointer(pointer);
    if (!buffer_.empty()) {
      const Buffered key = buffer_.front();
      buffer_.pop_front();
      lastWasScanCode_ = key.scanCode;
      return key.code;
    }
    BeforeWait();
    // What the command's wait drew is shown before the wait, and a key that
    // came meanwhile is read first.
    if (wait != nullptr && wait->WhileWaiting()) continue;
    HostEvent event;
    if (host_.WaitEvent(event, kIdleAfterMs)) {
      Accept(event);
      continue;
    }
    listener_.Idle();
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

void Keyboard::MeanPointer(PointerMeaning* pointer) {
  while (!buffer_.empty() && buffer_.front().pointer) {
    const HostEvent event = *buffer_.front().pointer;
    meant_.clear();
    const bool done = pointer == nullptr || pointer->KeysFor(event, meant_);
    // An event that gives no keys has no more to give.
    if (done || meant_.empty()) buffer_.pop_front();
    for (auto key = meant_.rbegin(); key != meant_.rend(); ++key) {
      if (key->kind == HostEvent::Kind::Char) {
        buffer_.push_front({key->code, false});
      } else if (key->kind == HostEvent::Kind::Scan) {
        buffer_.push_front({key->code, true});
        buffer_.push_front({0, false});
      }
    }
  }
}

void Keyboard::ExpectText(bool text) { host_.ExpectText(text); }

void Keyboard::ShowTypedText(const std::string& codes) { host_.ShowTypedText(codes); }

void Keyboard::DropExpected() {
  while (!toDrop_.empty() && !buffer_.empty()) {
    if (buffer_.front().pointer || UpCase(buffer_.front().code) != UpCase(static_cast<std::uint8_t>(toDrop_.front()))) {
      toDrop_.clear();
      return;
    }
    buffer_.pop_front();
    toDrop_.erase(0, 1);
  }
}

}  // namespace tharn
