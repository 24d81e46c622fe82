// The editor's options: tharnwold-edit [OPTIONS] [FOLDER | FILE]. Reading
// them is a function of the arguments and of what FOLDER or FILE names, so the
// whole of it is tested without a window; app/ only acts on the outcome.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {

inline constexpr int kMaxWindowScale = 8;

struct EditorOptions {
  enum class Action : std::uint8_t {
    Run,      // open the window
    Help,     // print the usage and end with 0
    Version,  // print the version and end with 0
    Refuse,   // print `error` on standard error and end with 2
  };
  Action action = Action::Run;
  bool fullScreen = false;
  int scale = 0;       // 1..kMaxWindowScale; 0: the largest that fits
  bool wholeFactors = false;  // --whole: the screen scaled by whole factors only
  std::string folder;  // where the game files are; empty: the current folder
  bool demo = false;   // work in the user's copy of the demo world instead
  // FILE: the world to load at the start, as L or M loads it: its name in
  // `folder` and its kind. None: the menu starts with no world.
  std::string file;
  const WorldFileKind* fileKind = nullptr;
  // --play-sna and --play-com: the emulator F5 starts for each kind, a
  // command line with %f for the file; empty: the configured one or the default.
  std::string playSnapshot, playExecutable;
  std::string error;   // Refuse: the line to print
};

// `args` without the program's name. FOLDER must be a folder that `files`
// (which works in the current folder) can list; FILE a .sna or .com file whose
// world loads, which it is tried with.
EditorOptions ParseEditorOptions(const std::vector<std::string>& args, FileService& files);

// Prints what Help, Version and Refuse ask for and returns the exit code.
int AnswerEditorOptions(const EditorOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tharn
