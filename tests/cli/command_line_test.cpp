// What every subcommand shares: help, the version, and one line on standard
// error with exit code 2 for whatever is wrong.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "platform/version.h"

namespace tharn {
namespace {

using testing::CliFolder;

// Help and version requests count as successes: exit code 0, with the text on standard output.
// Each subcommand's help must also leave standard error empty.
TEST(CommandLine, EachSubcommandHasHelpAndTheProgramItsVersion) {
  CliFolder cli;
  // Each literal becomes a std::string here, which lets the usage line below be joined with +.
  for (const std::string name : {"info", "render", "convert", "diff", "recover", "play"}) {
    const testing::CliResult help = cli.Run({name, "--help"});
    EXPECT_EQ(help.code, 0) << name;
    // rfind with position 0 can match only at the start, so this is a prefix test. The space after
    // the name makes it match as a whole word.
    EXPECT_EQ(help.out.rfind("usage: tharnwold " + name + " ", 0), 0u) << help.out;
    // A help that stops short of its line's end leaves the shell's prompt on it.
    EXPECT_TRUE(help.out.ends_with("\n") && !help.out.ends_with("\n\n")) << name;
    EXPECT_EQ(help.err, "") << name;
  }
  const testing::CliResult version = cli.Run({"--version"});
  EXPECT_EQ(version.code, 0);
  // Compared whole, so an extra line or a missing line end fails.
  EXPECT_EQ(version.out, std::string("tharnwold ") + kVersion + "\n");
  const testing::CliResult usage = cli.Run({"--help"});
  EXPECT_EQ(usage.code, 0);
  EXPECT_NE(usage.out.find("tharnwold convert IN OUT"), std::string::npos) << usage.out;
}

// One folder serves the whole table, which works because a refused command must write nothing; the
// comparison after the loop holds it to that.
TEST(CommandLine, BadInputsGiveExitTwoAndOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string line;  // empty: any one line (the reason is another part's)
  };
  CliFolder cli;
  // The first expected line contains the folder's path, so cli has to exist before the table.
  const Case cases[] = {
      {{"info", "none.sna"}, "tharnwold: none.sna: The file was not found in " + cli.folder.Path() + ".\n"},
      {{"info", "sub/none.sna"}, "tharnwold: sub/none.sna: No such folder.\n"},
      {{"render", "short.com", "map.png"},
       "tharnwold: short.com: It is not a .com game executable: it is 100 bytes, not 57468.\n"},
      {{"diff", "l1.sna", "notes.txt"},
       "tharnwold: notes.txt: It is not a world file: its name ends in none of .sna, .com, .z80, .szx, .tmj and .tmx.\n"},
      {{"info", "junk.z80"}, ""},
      {{"convert", "l1.sna", "out.sna", "--frob"},
       "tharnwold: convert: unknown option --frob (see tharnwold convert --help)\n"},
      {{"info", "--json=yes", "l1.sna"}, "tharnwold: info: unknown option --json=yes (see tharnwold info --help)\n"},
      {{"render", "l1.sna", "map.png", "--scale", "0"}, "tharnwold: render: --scale takes a whole number from 1 to 8, not 0\n"},
      {{"render", "l1.sna", "map.png", "--domain"}, "tharnwold: render: option --domain needs a value (see tharnwold render --help)\n"},
      {{"render", "l1.sna", "map.png", "--domain", "moon"},
       "tharnwold: render: --domain: the name moon belongs to domains 3 and 32: give the id\n"},
      {{"render", "l1.sna", "l1.com"}, "tharnwold: l1.com: The picture's name must end in .png.\n"},
      {{"render", "l1.sna", "nonexist/m.png"}, "tharnwold: nonexist/m.png: No such folder.\n"},
      {{"render", "l1.sna", "l1.sna/m.png"}, "tharnwold: l1.sna/m.png: l1.sna is not a folder.\n"},
      {{"diff", "l1.sna"}, "tharnwold: diff: missing B (see tharnwold diff --help)\n"},
      {{"info", "l1.sna", "l2.sna"}, "tharnwold: info: one argument too many, l2.sna (see tharnwold info --help)\n"},
      {{"draw", "l1.sna"}, "tharnwold: draw: unknown command (see tharnwold --help)\n"},
  };
  cli.PutDemoWorld();
  // The expected message for short.com quotes this length of 100.
  cli.folder.Write("short.com", testing::Bytes(100, 1));
  // 49179 bytes is the size of a .sna snapshot, so only the name can be the reason for refusing
  // notes.txt.
  cli.folder.Write("notes.txt", testing::Bytes(49179, 'x'));
  cli.folder.Write("junk.z80", testing::Bytes(10, 'x'));
  // Taken once the input files are in place, so that any file a case adds or changes shows as a
  // difference.
  const auto before = cli.folder.Contents();
  for (const Case& c : cases) {
    const testing::CliResult result = cli.Run(c.args);
    // The failure messages read args[0] and args[1], so every case in the table needs at least two
    // arguments.
    EXPECT_EQ(result.code, 2) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(result.out, "") << c.args[1];
    // For junk.z80, whose expected line is empty, this count and the prefix below are all that is
    // checked of the message.
    EXPECT_EQ(result.ErrLines(), 1u) << result.err;
    EXPECT_EQ(result.err.rfind("tharnwold: ", 0), 0u) << result.err;
    if (!c.line.empty()) {
      EXPECT_EQ(result.err, c.line);
    }
  }
  EXPECT_EQ(cli.folder.Contents(), before);
  // An empty command line is run apart from the table, whose loop indexes the arguments.
  EXPECT_EQ(cli.Run({}).code, 2);
}

}  // namespace
}  // namespace tharn
