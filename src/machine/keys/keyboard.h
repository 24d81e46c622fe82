// The DOS keyboard and timing services: a key buffer of characters in which a
// key without a character stands as 0 followed by its scan code, a blocking
// read, a test for a waiting key and a delay. Every wait first shows page 0
// and tells the listener. Pointer events wait in the buffer among the keys,
// in the order they came, until a read turns them into the keys they mean.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "machine/graphics/graph_device.h"
#include "machine/keys/command_wait.h"
#include "machine/keys/keyboard_listener.h"
#include "machine/keys/pointer_meaning.h"
#include "platform/host.h"
#include "platform/text_sink.h"

namespace tharn {

class Keyboard {
 public:
  Keyboard(Host& host, GraphDevice& graph, TextSink& out, KeyboardListener& listener);

  // The next character; blocks until there is one. After Ctrl-Break it
  // empties the buffer, writes "^C" and ends the program with code 255.
  // A pointer event that comes first is turned into keys by `pointer`, or
  // dropped without one. A read of a command key gives `wait`, which is
  // told before each wait for a key.
  std::uint8_t ReadKey(PointerMeaning* pointer = nullptr, CommandWait* wait = nullptr);
  // True when the character ReadKey gave last was the scan code of a key
  // without a character (the one after the 0), not a character typed as such.
  bool LastWasScanCode() const { return lastWasScanCode_; }
  // True while a character, a pointer event or a Ctrl-Break waits; takes
  // nothing. When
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
  // Tells the host whether the program reads typed text (a file name) from
  // here on, rather than single keys: a device without a keyboard then
  // brings up its own.
  void ExpectText(bool text);
  // Tells the host the text read so far, as the program holds it.
  void ShowTypedText(const std::string& codes);

 private:
  void Accept(const HostEvent& event);
  void BeforeWait();
  // Takes from the buffer's front what the DropIfNext sequence drops.
  void DropExpected();
  // Turns pointer events at the buffer's front into their keys, until a
  // character is first.
  void MeanPointer(PointerMeaning* pointer);

  Host& host_;
  GraphDevice& graph_;
  TextSink& out_;
  KeyboardListener& listener_;
  // A character of the buffer: typed as such, or the scan code after a 0;
  // or a pointer event that no read has turned into keys yet.
  struct Buffered {
    std::uint8_t code = 0;
    bool scanCode = false;
    std::optional<HostEvent> pointer{};
  };
  std::deque<Buffered> buffer_;
  std::vector<HostEvent> meant_;  // the keys of a pointer event, reused
  bool lastWasScanCode_ = false;
  bool breakPending_ = false;
  std::string toDrop_;  // what DropIfNext still drops, in order
};

}  // namespace tharn
