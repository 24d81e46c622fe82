#include "shell/command_line.h"

#include <ostream>

#include "platform/version.h"

namespace tharn {

namespace {

constexpr const char* kUsage =
    "Usage: tharnwold-edit [OPTIONS] [FOLDER]\n"
    "The map editor for the world of THARNWOLD, in a window.\n"
    "\n"
    "FOLDER is where the game files are (l1.sna, THARNWLD.COM): the editor reads\n"
    "and writes there and saves its screenshots there. Without it, the current folder.\n"
    "\n"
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
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxWindowScale) return 0;
  return text[0] - '0';
}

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
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (haveFolder) return Refused("more than one FOLDER: " + line.folder + ", " + arg + kSeeHelp);
      line.folder = arg;
      haveFolder = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--fullscreen") {
      line.fullScreen = true;
    } else if (arg == "--scale" || arg.rfind("--scale=", 0) == 0) {
      const bool joined = arg != "--scale";
      if (!joined && i + 1 == args.size()) return Refused("--scale needs a number from 1 to 8");
      const std::string value = joined ? arg.substr(8) : args[++i];
      line.scale = ScaleOf(value);
      if (line.scale == 0) return Refused("--scale takes a number from 1 to 8, not \"" + value + "\"");
    } else {
      return Refused("unknown option " + arg + kSeeHelp);
    }
  }
  if (help) {
    line.action = CommandLine::Action::Help;
  } else if (version) {
    line.action = CommandLine::Action::Version;
  } else if (haveFolder) {
    if (line.folder.empty()) return Refused("FOLDER is empty");
    std::vector<std::string> names;
    const FileStatus listed = files.ListFolder(line.folder, names);
    if (!listed.ok()) return Refused(line.folder + ": " + listed.Words());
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
    case CommandLine::Action::Run:
      break;
  }
  return 0;
}

}  // namespace tharn
