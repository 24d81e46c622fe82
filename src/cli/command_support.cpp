#include "cli/command_support.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "world/file_name_matching.h"
#include "world/spectrum_snapshots.h"

namespace tharn {

namespace {

bool Listed(const std::vector<const char*>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// clang-format off
const KnownKind kKnownKinds[] = {
  {".sna", "sna", "48K snapshot",    &kSnapshotFile},
  {".com", "com", "game executable", &kGameExecutableFile},
  {".z80", "z80", "snapshot",        &kZ80File},
  {".szx", "szx", "snapshot",        &kSzxFile},
};
// clang-format on

std::string Extension(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return name.substr(dot);
}

}  // namespace

int Trouble(std::ostream& err, const std::string& what, const std::string& reason) {
  err << "tharnwold: " << what << ": " << reason << '\n';
  return kExitTrouble;
}

std::optional<ParsedArgs> ParseArgs(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                    std::ostream& err) {
  ParsedArgs parsed;
  const std::string see = " (see tharnwold " + std::string(syntax.name) + " --help)";
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      return parsed;
    }
    const std::size_t equals = arg.find('=');
    const std::string option = arg.substr(0, equals);
    if (Listed(syntax.flags, option) && equals == std::string::npos) {
      parsed.options[option] = "";
    } else if (Listed(syntax.valued, option)) {
      if (equals != std::string::npos) {
        parsed.options[option] = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        parsed.options[option] = args[++i];
      } else {
        Trouble(err, syntax.name, "option " + option + " needs a value" + see);
        return std::nullopt;
      }
    } else {
      Trouble(err, syntax.name, "unknown option " + arg + see);
      return std::nullopt;
    }
  }
  if (parsed.operands.size() != syntax.operands.size()) {
    const bool few = parsed.operands.size() < syntax.operands.size();
    Trouble(err, syntax.name,
            (few ? "missing " + std::string(syntax.operands[parsed.operands.size()])
                 : "one argument too many, " + parsed.operands[syntax.operands.size()]) +
                see);
    return std::nullopt;
  }
  return parsed;
}

void WriteHelp(const CommandSyntax& syntax, std::ostream& out) {
  out << "usage: tharnwold " << syntax.name << ' ' << syntax.usage << "\n\n" << syntax.help;
}

const KnownKind* KindOfName(const std::string& name) {
  const std::string extension = Extension(name);
  for (const KnownKind& known : kKnownKinds)
    if (SameIgnoringCase(extension, known.extension)) return &known;
  return nullptr;
}

std::string UnknownKindReason() {
  return "It is not a world file: its name ends in none of .sna, .com, .z80 and .szx.";
}

// The headings of the exchange name their file in quotes; a template is
// called one, since the command line names it only by default.
int ExchangeTrouble(std::ostream& err, const ExchangeResult& failure) {
  const std::size_t open = failure.heading.find('"');
  const std::size_t close = failure.heading.rfind('"');
  if (open == std::string::npos || close <= open) return Trouble(err, failure.path, failure.reason);
  const std::string file = failure.heading.substr(open + 1, close - open - 1);
  const bool isTemplate = failure.heading.find("template") < open;
  // A save whose file took its place, but which the disk did not confirm.
  if (failure.heading.rfind("Saved ", 0) == 0)
    return Trouble(err, file, "It was saved, but the disk did not confirm it: " + failure.reason);
  return Trouble(err, (isTemplate ? "template " : "") + file, failure.reason);
}

bool LoadAnyWorld(CommandContext& context, const std::string& name, LoadedWorld& loaded) {
  loaded.kind = KindOfName(name);
  if (loaded.kind == nullptr) {
    Trouble(context.err, name, UnknownKindReason());
    return false;
  }
  WorldExchange exchange(context.files);
  loaded.world.InitWorldImage();
  const ExchangeResult result = exchange.Load(*loaded.kind->kind, name, loaded.world);
  if (!result.ok()) {
    ExchangeTrouble(context.err, result);
    return false;
  }
  loaded.path = result.path;
  return true;
}

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace tharn
