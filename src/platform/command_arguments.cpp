/*
 * Sorts command-line words into kinds, gathers them into operands and options, and answers a help
 * request or a refusal with an exit code. ArgumentsOf supplies the words, ReadArguments classifies
 * them all, and ParseArguments keeps the results up to the first word that ends the parse.
 * AnswerHelpOrRefusal then either gives the code to exit with or lets the program go on.
 */
#include "platform/command_arguments.h"

#include <algorithm>
#include <ostream>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace tharn {

namespace {

bool Listed(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<ArgumentWord> ReadArguments(const OptionSyntax& syntax, const std::vector<std::string>& args) {
  using Kind = ArgumentWord::Kind;
  std::vector<ArgumentWord> words;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The size test catches both the empty word and "-", and keeps arg[0] from being looked at in
    // an empty one.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      words.push_back({Kind::Operand, arg, ""});
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Tested before the syntax, so a program need not list these; after "--" they are operands
    // like the rest.
    if (arg == "--help" || arg == "-h") {
      words.push_back({Kind::Help, arg, ""});
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without '=', `equals` is npos and substr returns the whole word.
    const std::string option = arg.substr(0, equals);
    if (Listed(syntax.flags, option) && equals == std::string::npos) {
      words.push_back({Kind::Flag, option, ""});
    } else if (Listed(syntax.valued, option) && equals != std::string::npos && equals + 1 < arg.size()) {
      // Only the first '=' splits: "--name=a=b" has the value "a=b".
      words.push_back({Kind::Valued, option, arg.substr(equals + 1)});
    } else if (Listed(syntax.valued, option) && equals == std::string::npos && i + 1 < args.size() &&
               !args[i + 1].empty()) {
      // Stepping `i` here keeps the value from being read again as a word of its own, even one
      // such as "--json".
      words.push_back({Kind::Valued, option, args[++i]});
    } else if (Listed(syntax.valued, option)) {
      // An empty value ("--template=", or "") names nothing: it is as missing.
      if (equals == std::string::npos && i + 1 < args.size()) ++i;
      // Any next word that gets this far was empty, and has been consumed with its option.
      words.push_back({Kind::MissingValue, option, ""});
    } else {
      words.push_back({Kind::Unknown, arg, ""});
    }
  }
  return words;
}

ParsedArguments ParseArguments(const OptionSyntax& syntax, const std::vector<std::string>& args) {
  using Kind = ArgumentWord::Kind;
  ParsedArguments parsed;
  for (ArgumentWord& word : ReadArguments(syntax, args)) {
    switch (word.kind) {
      case Kind::Operand: parsed.operands.push_back(std::move(word.text)); break;
      // Whichever comes first decides: help before an unknown option still answers help, and the
      // reverse is refused. What was gathered earlier stays in `parsed`.
      case Kind::Help: parsed.help = true; return parsed;
      case Kind::Flag:
      // A repeated option keeps its last value.
      case Kind::Valued: parsed.options[word.text] = std::move(word.value); break;
      case Kind::Unknown:
      case Kind::MissingValue: parsed.refused = std::move(word); return parsed;
    }
  }
  return parsed;
}

std::optional<int> AnswerHelpOrRefusal(const ProgramUsage& program, const ParsedArguments& parsed, std::ostream& out,
                                       std::ostream& err) {
  if (parsed.help) {
    out << program.usage << program.help;
    return 0;
  }
  // An empty result tells the caller to carry on with the parsed words.
  if (!parsed.refused) return std::nullopt;
  err << program.name << ": "
      << (parsed.refused->kind == ArgumentWord::Kind::MissingValue ? "option " + parsed.refused->text + " needs a value"
                                                                   : "unknown option " + parsed.refused->text)
      << '\n'
      << program.usage;
  return 2;
}

#ifdef _WIN32

namespace {
std::string Utf8Of(const wchar_t* wide) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The length includes the terminating zero, so 1 is an empty word and 0 a failed conversion;
  // both give "".
  if (n <= 1) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}
}  // namespace

// The narrow argv of Windows is in the ANSI code page, which cannot hold
// every name: the words come from the UTF-16 command line instead, as UTF-8.
std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // If the split fails, the narrow words serve as they are, without conversion to UTF-8.
  if (wide == nullptr) return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  std::vector<std::string> words;
  for (int i = 1; i < count; ++i) words.push_back(Utf8Of(wide[i]));
  ::LocalFree(wide);
  return words;
}

#else

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  // An argc of 0 would put the range's start past its end, hence the test.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

#endif

}  // namespace tharn
