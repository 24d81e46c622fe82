// The words a program is started with, read one way for every program: the
// command line (tharnwold), the editor (tharnwold-edit) and the tools beside
// them. It sits at the bottom, with the standard streams and the exit codes,
// because the words are what the system hands the process; each program then
// words its own help and refusals.
//
// A word that does not start with '-', "-" itself and every word after "--"
// are operands; "--help" and "-h" ask for help; an option is a flag alone
// ("--json") or takes a value ("--scale 4" or "--scale=4", the next word
// taken whatever it is); an empty value is a missing one.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tharn {

struct OptionSyntax {
  std::vector<std::string_view> flags = {};   // "--json"
  std::vector<std::string_view> valued = {};  // "--scale"
};

struct ArgumentWord {
  enum class Kind : std::uint8_t {
    Operand,
    Help,
    Flag,
    Valued,
    Unknown,       // no option of the syntax, or a flag given a value ("--json=yes")
    MissingValue,  // an option that takes a value, given none
  };
  Kind kind;
  // Operand and Unknown: the word as given; the others: the option's name.
  std::string text;
  std::string value;  // Valued: the option's value
};

// The words of `args` (without the program's name), one by one in order.
std::vector<ArgumentWord> ReadArguments(const OptionSyntax& syntax, const std::vector<std::string>& args);

// The words up to the first one that asks for help or is refused.
struct ParsedArguments {
  bool help = false;
  std::vector<std::string> operands;
  std::map<std::string, std::string> options;  // a flag maps to ""
  std::optional<ArgumentWord> refused;         // Unknown or MissingValue

  bool Has(const std::string& option) const { return options.count(option) != 0; }
};
ParsedArguments ParseArguments(const OptionSyntax& syntax, const std::vector<std::string>& args);

// What a small program (a tool beside the editor) prints for help or for a
// refused word.
struct ProgramUsage {
  const char* name;   // "make-demo-world"
  const char* usage;  // the usage line, newline included
  const char* help;   // what help prints after the usage line
};
// Help on `out` (exit code 0), or the refusal as "NAME: unknown option X" and
// the usage line on `err` (exit code 2); nothing when the words asked for
// neither.
std::optional<int> AnswerHelpOrRefusal(const ProgramUsage& program, const ParsedArguments& parsed, std::ostream& out,
                                       std::ostream& err);

// argv without the program's name, in UTF-8, the encoding of the program's
// names (on Windows taken from the UTF-16 command line).
std::vector<std::string> ArgumentsOf(int argc, char** argv);

}  // namespace tharn
