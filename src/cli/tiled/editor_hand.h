// The editor itself, working a world one key at a time: a whole program on
// the headless host, whose editor loop runs its own passes with the cursor
// put on the cell a key is for. What the map asks of a world is done with it,
// so the editor's rules hold for a map as they hold for its keys.
#pragma once

#include <memory>
#include <string_view>

#include "editor/editor_state.h"
#include "platform/files/file_service.h"
#include "platform/text_sink.h"
#include "world/world_image.h"

namespace tharn {

class HeadlessHost;
class Program;

class EditorHand {
 public:
  EditorHand(FileService& files, const WorldImage& world);
  ~EditorHand();
  EditorHand(const EditorHand&) = delete;
  EditorHand& operator=(const EditorHand&) = delete;

  // The cursor on (x, y) and one key typed there, in one pass of the loop.
  void Press(int x, int y, char key);
  // "G" on (x, y): a pick-up when a stronghold can be picked up there (the
  // key that stands for the rest of its pass is one that does nothing), a
  // drop when one is carried. The message a drop in another area shows is
  // ended with a key that does nothing.
  void Get(int x, int y);

  const WorldImage& World() const;
  const EditorState& State() const;

 private:
  void Pass(int x, int y);

  std::unique_ptr<HeadlessHost> host_;
  StringTextSink unused_;
  std::unique_ptr<Program> program_;
};

}  // namespace tharn
