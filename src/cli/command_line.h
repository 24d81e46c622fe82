// The `tharnwold` command line: `tharnwold info|check|render|convert|diff ...`,
// each subcommand a function over the library the editor is built on. It uses
// no display; files go through the file service, text to the two streams.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/user_folders.h"

namespace tharn {

// The exit codes, as cmp and diff give them.
inline constexpr int kExitDone = 0;     // done, or the worlds are the same
inline constexpr int kExitDiffer = 1;   // diff: the worlds differ
inline constexpr int kExitKeptSome = 1;  // convert --keep-going: written, some of a map's cells kept as they were
inline constexpr int kExitNone = 1;     // recover: nothing kept to show, restore or discard, as grep finds no line
inline constexpr int kExitTrouble = 2;  // a file or an argument was wrong

// What every subcommand works with.
struct CommandContext {
  FileService& files;
  std::ostream& out;
  std::ostream& err;
  std::string stateFolder;  // where the editor keeps its recovery copies; empty: nowhere
  NoStateFolder noStateFolder = NoStateFolder::Unset;  // why there is none
};

// `args` are the words after the program's name. Returns the exit code.
// `stateFolder` is the editor's (platform/user_folders.h).
int RunCommandLine(const std::vector<std::string>& args, FileService& files, std::ostream& out, std::ostream& err,
                   const std::string& stateFolder = "", NoStateFolder noStateFolder = NoStateFolder::Unset);

}  // namespace tharn
