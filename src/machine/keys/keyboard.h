// The DOS keyboard and timing services: a key buffer of characters in which a
// key without a character stands as 0 followed by its scan code, a blocking
// read, a test for a waiting key and a delay. Every wait first shows page 0
// and tells the listener.
#pragma once

#include <cstdint>
#include <deque>
#include "platform/text_sink.h"
#include <string>

#include "machine/graphics/graph_device.h"
#include "machine/keys/keyboard_listener.h"
#include "platform/host.h"

namespace tharn {

class Keyboard {
 public:
  Keyboard(Host& host, GraphDevice& graph, TextSink& out, KeyboardListener& listener);

  // The next character; blocks until there is one. After Ctrl-Break it
  // empties the buffer, writes "^C" and ends the program with code 255.
  std::uint8_t ReadKey();
  // True when the character ReadKey gave last was the scan code of a key
  // without a character (the one after the 0), not a character typed as such.
  bool LastWasScanCode() const { return lastWasScanCode_; }
  // True while a character (or a Ctrl-Break) waits; takes nothing. When
  // nothing is queued it lets the host wait up to 100 ms for an event, so a
  // loop that polls it wakes ten times a second at most.
  bool KeyPressed();
  // Waits about `ms` milliseconds; keys typed meanwhile stay in the buffer.
  void Delay(int ms);

  // Drops the characters of `sequence` if they come next, in its order,
  // letters in either case. The first character that does not go on with it
  // ends the dropping and is read as usual; so does the end of `sequence`.
  void DropIfNext(std::string sequence);

  // A wait for a key that has lasted this long with no key is reported as
  // idle: the time for work that no key should wait for.
  static constexpr int kIdleAfterMs = 1000;

 private:
  void Accept(const HostEvent& event);
  void BeforeWait();
  // Takes from the buffer's front what the DropIfNext sequence drops.
  void DropExpected();

  Host& host_;
  GraphDevice& graph_;
  TextSink& out_;
  KeyboardListener& listener_;
  // A character of the buffer: typed as such, or the scan code after a 0.
  struct Buffered {
    std::uint8_t code;
    bool scanCode;
  };
  std::deque<Buffered> buffer_;
  bool lastWasScanCode_ = false;
  bool breakPending_ = false;
  std::string toDrop_;  // what DropIfNext still drops, in order
};

}  // namespace tharn
