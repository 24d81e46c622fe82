// An editor of its own, for a command that makes its changes with the
// editor's keys as a cell plan (a Tiled map read back into its world): the
// editor, its world and its undo history on a headless host, with its screen
// open as E opens it. No program stands around it: no menu, no files, no
// user, so nothing waits, nothing is said and nothing is kept.
#pragma once

#include "drawing/screen_basics.h"
#include "drawing/tile_set.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "hosts/headless/headless_host.h"
#include "machine/keys/keyboard_listener.h"
#include "machine/machine.h"
#include "platform/files/file_service.h"
#include "platform/text_sink.h"
#include "session/world_history.h"
#include "world/world_image.h"

namespace tharn {

// Its pages are more than a megabyte: make it on the heap.
struct StandaloneEditor {
  StandaloneEditor(FileService& files, const WorldImage& start);
  StandaloneEditor(const StandaloneEditor&) = delete;
  StandaloneEditor& operator=(const StandaloneEditor&) = delete;

  HeadlessHost host;
  StringTextSink unused;
  NoUserListening user;  // keys only ever come from the editor's own plans
  Machine machine;
  ScreenBasics screen;
  WorldImage world;
  EditorState state;
  TileSet tiles;
  WorldHistory history;
  Editor editor;
};

}  // namespace tharn
