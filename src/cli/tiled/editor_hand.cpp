#include "cli/tiled/editor_hand.h"

#include "hosts/headless/headless_host.h"
#include "shell/program.h"

namespace tharn {

namespace {
// A key no step of a pass acts on.
constexpr char kNothing = ' ';
}  // namespace

// On the heap: the program's pages are more than a megabyte.
EditorHand::EditorHand(FileService& files, const WorldImage& world)
    : host_(std::make_unique<HeadlessHost>()),
      program_(std::make_unique<Program>(*host_, files, unused_, unused_)) {
  program_->StartUp();
  program_->world() = world;
  program_->history().Clear();
}

EditorHand::~EditorHand() = default;

void EditorHand::Pass(int x, int y) {
  EditorState& state = program_->editorState();
  state.CursorX = state.PrevCursorX = static_cast<std::int16_t>(x);
  state.CursorY = state.PrevCursorY = static_cast<std::int16_t>(y);
  program_->editor().RunPass();
}

void EditorHand::Press(int x, int y, char key) {
  host_->Type(std::string_view(&key, 1));
  Pass(x, y);
}

// A pick-up reads the second key in its own pass; a "G" that picks nothing
// up leaves it for a pass of its own. A drop always leaves it: in the script,
// or, after the message, in the keyboard's buffer.
void EditorHand::Get(int x, int y) {
  const bool carrying = program_->editorState().Carrying;
  host_->Type(std::string{'G', kNothing});
  Pass(x, y);
  if (carrying || host_->KeysLeft() > 0) Pass(x, y);
}

const WorldImage& EditorHand::World() const { return program_->world(); }
const EditorState& EditorHand::State() const { return program_->editorState(); }

}  // namespace tharn
