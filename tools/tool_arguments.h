// The arguments of a program beside the editor: words that do not start with
// '-' (or come after "--") are its operands, --help (-h) prints its help, and
// each of its own flags may be given; anything else is refused.
#pragma once

#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tharn::tools {

struct ToolSyntax {
  const char* name;   // "make-demo-world"
  const char* usage;  // the usage line, newline included
  const char* help;   // what --help prints after the usage line
  std::set<std::string_view> flags;
};

struct ToolArguments {
  std::vector<std::string> operands;
  std::set<std::string_view> flags;  // those given
};

// The arguments, or the exit code the tool ends with at once: 0 after its
// help, 2 after an unknown option.
inline std::optional<int> ParseToolArguments(const ToolSyntax& syntax, int argc, char** argv,
                                             ToolArguments& parsed) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      parsed.operands.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << syntax.usage << syntax.help;
      return 0;
    } else if (const auto flag = syntax.flags.find(arg); flag != syntax.flags.end()) {
      parsed.flags.insert(*flag);
    } else {
      std::cerr << syntax.name << ": unknown option " << arg << '\n' << syntax.usage;
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace tharn::tools
