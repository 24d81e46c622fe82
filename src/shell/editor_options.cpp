/*
 * Turns the command line into an EditorOptions and answers the ones that end the program at once.
 * ParseEditorOptions first reads every word, returning at the first refusal, and then settles
 * which action wins and whether the operand is a folder or a world file. AnswerEditorOptions
 * prints the help, the version or the refusal and gives the exit code. Parsing touches the file
 * system only to check the operand.
 */
#include "shell/editor_options.h"

#include <ostream>

#include "platform/command_arguments.h"
#include "platform/version.h"
#include "shell/file_commands.h"
#include "wording/reason_words.h"
#include "world/formats/file_name_matching.h"
#include "world/formats/world_exchange.h"
#include "world/formats/world_file_kinds.h"

namespace tharn {

namespace {

// The literals join into one string, and the `#ifdef` branches swap only the lines that name
// folders. Each branch at the end carries its own semicolon.
constexpr const char* kUsage =
    "Usage: tharnwold-edit [OPTIONS] [FOLDER | FILE]\n"
    "The map editor for the world of THARNWOLD, in a window.\n"
    "\n"
    "FOLDER is where the game files are (l1.sna, THARNWLD.COM): the editor reads\n"
    "and writes there and saves its screenshots there. Without it, the current folder.\n"
    "FILE, a .sna snapshot or the game's .COM, starts the editor in the file's\n"
    "folder with its world loaded, as L or M loads it. A map for Tiled (.tmj,\n"
    ".tmx) that tharnwold convert wrote opens with the world it carries, the\n"
    "cells painted in it made with the editor's own keys.\n"
    "\n"
    "  --demo        work in your own copy of the demo world, made the first time\n"
#ifdef _WIN32
    "                (in %LOCALAPPDATA%\\tharnwold-edit\\demo)\n"
#else
    "                (under $XDG_DATA_HOME, or ~/.local/share, in tharnwold-edit/demo)\n"
#endif
    "  --fullscreen  start in full screen (Alt+Enter switches back)\n"
    "  --scale N     open the window at N times the 640x480 screen, N from 1 to 8\n"
    "                (default: as large as fits the desktop, at any factor)\n"
    "  --whole       scale the screen by whole factors only, in the window and\n"
    "                in full screen (black around it where it does not fill them)\n"
    "  --play-sna COMMAND  the emulator F5 starts for a snapshot's world, %f\n"
    "                standing for the file (default: fuse-sdl, fuse or fuse-gtk)\n"
    "  --play-com COMMAND  the same for a .COM's world (default: dosbox)\n"
    "  --help        print this help and end\n"
    "  --version     print the version and end\n"
    "\n"
    "Closing the window with unsaved edits asks first; PrintScreen saves the\n"
    "screen as tharnwold-NNNN.png. F5, at the menu or in the editor, plays the\n"
    "world in memory in an emulator; play-sna = COMMAND and play-com = COMMAND\n"
#ifdef _WIN32
    "in %APPDATA%\\tharnwold-edit\\tharnwold-edit.conf set the emulators too.\n";
#else
    "in $XDG_CONFIG_HOME/tharnwold-edit/tharnwold-edit.conf set the emulators too.\n";
#endif

// Begins with a space because it is appended straight to a message.
constexpr const char* kSeeHelp = " (see tharnwold-edit --help)";

// Which list an option stands in decides whether it comes back as a Flag or as a Valued word with
// its value. An option added here also needs its branch in ParseEditorOptions, where flags are
// told apart by their text.
const OptionSyntax kOptions = {.flags = {"--demo", "--fullscreen", "--version", "--whole"},
                               .valued = {"--scale", "--play-sna", "--play-com"}};

// A whole number from 1 to kMaxWindowScale, or 0 when `text` is none.
int ScaleOf(const std::string& text) {
  // Exactly one digit is taken: "8" gives 8, while "0", "9", "10", "2x" and an empty text give 0.
  // The comparison with a single character holds only while kMaxWindowScale is at most 9.
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxWindowScale) return 0;
  return text[0] - '0';
}

// The kinds of file the editor opens as FILE: L's and M's, the other
// snapshots, whose world lies where a .sna's does (where the build reads
// them), and Tiled's maps, which carry a world.
const WorldFileKind* EditorKindOf(const std::string& name) {
  // KindOfName goes by the name alone, so nothing is opened here; whether the contents fit shows
  // only in the trial load.
  const WorldFileKind* kind = KindOfName(name);
  return kind != nullptr && (FileCommandsOf(*kind) != nullptr || IsSnapshotKind(*kind) || IsMapKind(*kind))
             ? kind
             : nullptr;
}

// Sets the action along with the text, so a caller can return the result as it is. Options read
// before the refusal are dropped with the old `line`.
EditorOptions Refused(std::string error) {
  EditorOptions line;
  line.action = EditorOptions::Action::Refuse;
  line.error = "tharnwold-edit: " + std::move(error);
  return line;
}

}  // namespace

// Help and the version are answered only once every word has been read:
// a refusal comes first.
EditorOptions ParseEditorOptions(const std::vector<std::string>& args, FileService& files) {
  using Kind = ArgumentWord::Kind;
  EditorOptions line;
  bool help = false, version = false, haveFolder = false;
  for (const ArgumentWord& word : ReadArguments(kOptions, args)) {
    switch (word.kind) {
      case Kind::Operand:
        // `line.folder` holds the operand as typed, folder or file, until the checks after the
        // loop. The flag is kept apart from the text because an operand may be empty and still
        // count as given.
        if (haveFolder) return Refused("more than one FOLDER or FILE: " + line.folder + ", " + word.text + kSeeHelp);
        line.folder = word.text;
        haveFolder = true;
        break;
      case Kind::Help: help = true; break;
      case Kind::Flag:
        if (word.text == "--version") version = true;
        if (word.text == "--fullscreen") line.fullScreen = true;
        if (word.text == "--demo") line.demo = true;
        if (word.text == "--whole") line.wholeFactors = true;
        break;
      case Kind::Valued:
        // The two commands are stored unchecked, and a repeated option overwrites the earlier
        // value.
        if (word.text == "--play-sna") {
          line.playSnapshot = word.value;
          break;
        }
        if (word.text == "--play-com") {
          line.playExecutable = word.value;
          break;
        }
        // Reached by whatever valued option the branches above did not take, which is --scale
        // alone as kOptions stands. Another valued option needs its branch before this.
        line.scale = ScaleOf(word.value);
        if (line.scale == 0) return Refused("--scale takes a number from 1 to 8, not \"" + word.value + "\"");
        break;
      case Kind::MissingValue:
        if (word.text != "--scale") return Refused(word.text + " needs a command, such as \"fuse-sdl %f\"");
        return Refused("--scale needs a number from 1 to 8");
      case Kind::Unknown: return Refused("unknown option " + word.text + kSeeHelp);
    }
  }
  // Help wins over the version, and both win over the checks below: --help with a folder that does
  // not exist still prints the help, while --help with an unknown option has been refused in the
  // loop.
  if (help) {
    line.action = EditorOptions::Action::Help;
  } else if (version) {
    line.action = EditorOptions::Action::Version;
  } else if (line.demo && haveFolder) {
    return Refused("--demo works in the demo world's folder: give no FOLDER or FILE with it");
  } else if (haveFolder) {
    if (line.folder.empty()) return Refused("FOLDER is empty");
    std::vector<std::string> names;
    // The listing decides before the name does, so a folder called old.sna is opened as a folder.
    // Only what cannot be listed is looked at as a file.
    const FileStatus listed = files.ListFolder(line.folder, names);
    if (listed.ok()) return line;
    const std::string named = line.folder;
    const WorldFileKind* kind = EditorKindOf(named);
    if (kind == nullptr) {
      // Asks why the listing failed, to tell something that is there but is no folder from a path
      // that is missing or cannot be read.
      const FileStatus why = FolderStatus(files, named);
      if (why.kind() == FileStatus::Kind::NotAFolder)
        return Refused(named + ": It is neither a folder nor a world file (.sna, .z80, .szx, .com, .tmj or .tmx).");
      return Refused(named + ": " + ReasonWords(why));
    }
    // Tried as L or M loads it, so that a file that does not load stops here,
    // before any window, in the words of the load's failure screen. A map's
    // cells are made once the editor runs, which refuses what it cannot make.
    WorldImage trial;
    // The world loaded into `trial` is thrown away; only the path and the kind go on to the
    // editor.
    const ExchangeResult loaded = WorldExchange(files).Load(*kind, named, trial);
    if (!loaded.ok()) return Refused(named + ": " + ReasonWords(loaded.reason));
    // Split from the path the load reports rather than from the word typed. This replaces the
    // operand in `line.folder`, which until here named the file.
    line.folder = FolderOf(loaded.path);
    line.file = BareFileName(loaded.path);
    line.fileKind = kind;
  }
  return line;
}

// Refusals go to `err` with exit code 2, help and version to `out` with 0. Run prints nothing and
// also gives 0, so a caller must look at the action to know whether to start the editor.
int AnswerEditorOptions(const EditorOptions& options, std::ostream& out, std::ostream& err) {
  switch (options.action) {
    case EditorOptions::Action::Help:
      out << kUsage;
      return 0;
    case EditorOptions::Action::Version:
      out << "tharnwold-edit " << kVersion << '\n';
      return 0;
    case EditorOptions::Action::Refuse:
      err << options.error << '\n';
      return 2;
    case EditorOptions::Action::Run:
      break;
  }
  return 0;
}

}  // namespace tharn
