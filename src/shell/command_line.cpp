/*
 * Turns the program's arguments into one CommandLine that says whether to run, print the help or
 * the version, or refuse with a line of text. ParseCommandLine first reads the words from left to
 * right, then settles which action wins, and only for a run asks the FileService about the folder
 * or file named. A file is accepted only when its extension is known and its world loads in a
 * trial. AnswerCommandLine prints the outcome and gives the exit code.
 */
#include "shell/command_line.h"

#include <ostream>

#include "platform/version.h"
#include "world/file_name_matching.h"
#include "world/world_exchange.h"

namespace tharn {

namespace {

// The range "1 to 8" is plain text here and in the refusals of --scale, so a change of
// kMaxWindowScale has to be carried into them by hand.
constexpr const char* kUsage =
    "Usage: tharnwold-edit [OPTIONS] [FOLDER | FILE]\n"
    "The map editor for the world of THARNWOLD, in a window.\n"
    "\n"
    "FOLDER is where the game files are (l1.sna, THARNWLD.COM): the editor reads\n"
    "and writes there and saves its screenshots there. Without it, the current folder.\n"
    "FILE, a .sna snapshot or the game's .COM, starts the editor in the file's\n"
    "folder with its world loaded, as L or M loads it.\n"
    "\n"
    "  --demo        work in your own copy of the demo world, made the first time\n"
#ifdef _WIN32
    "                (in %LOCALAPPDATA%\\tharnwold-edit\\demo)\n"
#else
    "                (under $XDG_DATA_HOME, or ~/.local/share, in tharnwold-edit/demo)\n"
#endif
    "  --fullscreen  start in full screen (Alt+Enter switches back)\n"
    "  --scale N     show the 640x480 screen N times as large, N from 1 to 8\n"
    "                (default: the largest that fits the desktop)\n"
    "  --help        print this help and end\n"
    "  --version     print the version and end\n"
    "\n"
    "Closing the window with unsaved edits asks first; PrintScreen saves the\n"
    "screen as tharnwold-NNNN.png.\n";

constexpr const char* kSeeHelp = " (see tharnwold-edit --help)";

// A whole number from 1 to kMaxWindowScale, or 0 when `text` is none.
int ScaleOf(const std::string& text) {
  // Exactly one digit is taken: with a limit of 8, "8" gives 8, while "9", "10", "03" and the
  // empty string give 0. The test holds only for limits up to 9.
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxWindowScale) return 0;
  return text[0] - '0';
}

// The kinds of file the editor's own commands load, by extension: L's and M's.
struct EditorFileKind {
  const char* extension;
  const WorldFileKind* kind;
};
constexpr EditorFileKind kEditorFileKinds[] = {
    {".sna", &kSnapshotFile},
    {".com", &kGameExecutableFile},
};

// The name must be longer than the extension, so a file called just ".sna" has no kind. For
// "l1.SNA" the last 4 of 6 characters are compared, without regard to case.
const WorldFileKind* EditorKindOf(const std::string& name) {
  for (const EditorFileKind& entry : kEditorFileKinds) {
    const std::size_t n = std::char_traits<char>::length(entry.extension);
    if (name.size() > n && SameIgnoringCase(name.substr(name.size() - n), entry.extension)) return entry.kind;
  }
  return nullptr;
}

// The name after the last folder of `path`.
std::string BaseName(const std::string& path) {
  // Both kinds of slash end a folder: in "games/l1.sna" the last one is at 5, so the name starts
  // at 6.
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Starts from a fresh CommandLine, so no option read before the refusal is carried along with it.
CommandLine Refused(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::Refuse;
  line.error = "tharnwold-edit: " + std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, FileService& files) {
  CommandLine line;
  bool help = false, version = false, optionsEnded = false, haveFolder = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty word counts as an operand, and testing for it first keeps arg[0] from being asked
    // of it. A lone "-" is an operand too, as is every word after "--".
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (haveFolder) return Refused("more than one FOLDER or FILE: " + line.folder + ", " + arg + kSeeHelp);
      line.folder = arg;
      haveFolder = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--demo") {
      line.demo = true;
    } else if (arg == "--fullscreen") {
      line.fullScreen = true;
    } else if (arg == "--scale" || arg.rfind("--scale=", 0) == 0) {
      const bool joined = arg != "--scale";
      if (!joined && i + 1 == args.size()) return Refused("--scale needs a number from 1 to 8");
      // "--scale=" is 8 characters long, so "--scale=3" leaves "3". The separate form takes the
      // next word whatever it is and moves `i` past it: "--scale --demo" is refused over "--demo".
      const std::string value = joined ? arg.substr(8) : args[++i];
      line.scale = ScaleOf(value);
      if (line.scale == 0) return Refused("--scale takes a number from 1 to 8, not \"" + value + "\"");
    } else {
      return Refused("unknown option " + arg + kSeeHelp);
    }
  }
  // Decided after the loop, so a bad word is refused even beside --help. Help wins over the
  // version, and both win over the clash of --demo with a folder, which is then not looked at.
  if (help) {
    line.action = CommandLine::Action::Help;
  } else if (version) {
    line.action = CommandLine::Action::Version;
  } else if (line.demo && haveFolder) {
    return Refused("--demo works in the demo world's folder: give no FOLDER or FILE with it");
  } else if (haveFolder) {
    if (line.folder.empty()) return Refused("FOLDER is empty");
    std::vector<std::string> names;
    const FileStatus listed = files.ListFolder(line.folder, names);
    // Whatever can be listed is a folder, even if its name ends in .sna; `file` and `fileKind`
    // then stay unset.
    if (listed.ok()) return line;
    const std::string named = line.folder;
    const WorldFileKind* kind = EditorKindOf(named);
    if (kind == nullptr) {
      const FileStatus why = FolderStatus(files, named);
      if (why.kind() == FileStatus::Kind::NotAFolder)
        return Refused(named + ": It is neither a folder nor a .sna or .com file.");
      return Refused(named + ": " + ReasonFor(why));
    }
    // Tried as L or M loads it, so that a file that does not load stops here,
    // before any window, in the words of the load's failure screen.
    WorldImage trial;
    // Only the result of the load counts; the trial world is dropped on return.
    const ExchangeResult loaded = WorldExchange(files).Load(*kind, named, trial);
    if (!loaded.ok()) return Refused(named + ": " + loaded.reason);
    line.folder = FolderOf(loaded.path);
    line.file = BaseName(loaded.path);
    line.fileKind = kind;
  }
  return line;
}

int AnswerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.action) {
    case CommandLine::Action::Help:
      out << kUsage;
      return 0;
    case CommandLine::Action::Version:
      out << "tharnwold-edit " << kVersion << '\n';
      return 0;
    case CommandLine::Action::Refuse:
      err << line.error << '\n';
      return 2;
    // Nothing is printed for Run, and its 0 is the same as that of Help, so the caller has to look
    // at `action` to tell them apart.
    case CommandLine::Action::Run:
      break;
  }
  return 0;
}

}  // namespace tharn
