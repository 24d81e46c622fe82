// The editor's options: tharnwold-edit [OPTIONS] [FOLDER]. Reading them is a
// function of the arguments and of what FOLDER names, so the whole of it is
// tested without a window; app/ only acts on the outcome.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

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
  std::string folder;  // where the game files are; empty: the current folder
  std::string error;   // Refuse: the line to print
};

// `args` without the program's name. FOLDER must be a folder that `files`
// (which works in the current folder) can list.
EditorOptions ParseEditorOptions(const std::vector<std::string>& args, FileService& files);

// Prints what Help, Version and Refuse ask for and returns the exit code.
int AnswerEditorOptions(const EditorOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tharn
