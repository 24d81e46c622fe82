// Names as printed: valid UTF-8 unchanged, control characters and bytes that
// are no UTF-8 made visible (plain) or escaped (JSON).
#include "cli/safe_text.h"

#include <gtest/gtest.h>

#include "cli/cli_run.h"

namespace tharn {
namespace {

TEST(SafeText, NamesArePrintedSafelyAndUnicodePassesUnchanged) {
  struct Case {
    std::string name, plain, json;
  };
  const Case cases[] = {
      {"l1.sna", "l1.sna", "\"l1.sna\""},
      {"caf\xc3\xa9 \xe4\xb8\x96\xf0\x9f\x97\xba.sna", "caf\xc3\xa9 \xe4\xb8\x96\xf0\x9f\x97\xba.sna",
       "\"caf\xc3\xa9 \xe4\xb8\x96\xf0\x9f\x97\xba.sna\""},
      {"caf\xe9.sna", "caf\\xE9.sna", "\"caf\\ufffd.sna\""},                         // Latin-1, not UTF-8
      {"\x1b]0;title\x07", "\\x1B]0;title\\x07", "\"\\u001b]0;title\\u0007\""},      // a terminal's escape codes
      {"a\x7f" "b\xc2\x9b" "c", "a\\x7Fb\\xC2\\x9Bc", "\"a\\u007fb\\u009bc\""},       // DEL and C1's CSI
      {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "\\xC0\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80",
       "\"\\ufffd\\ufffd \\ufffd\\ufffd\\ufffd \\ufffd\\ufffd\\ufffd\\ufffd\""},        // overlong, surrogate, too large
      {"\xe4\xb8", "\\xE4\\xB8", "\"\\ufffd\\ufffd\""},                                // cut short
      {"say \"hi\" \\ ok", "say \"hi\" \\ ok", "\"say \\\"hi\\\" \\\\ ok\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainText(c.name), c.plain) << c.plain;
    EXPECT_EQ(JsonString(c.name), c.json) << c.plain;
  }
}

// info --json stays valid JSON whatever the file's name holds.
TEST(SafeText, InfoOfAFileWhoseNameIsNotUtf8) {
  testing::CliFolder cli;
  cli.folder.Write("caf\xe9\x1b.sna", MakeDemoSnapshot());
  const testing::CliResult json = cli.Run({"info", "caf\xe9\x1b.sna", "--json"});
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_NE(json.out.find("\"file\": \"caf\\ufffd\\u001b.sna\",\n"), std::string::npos) << json.out;
  const testing::CliResult plain = cli.Run({"info", "caf\xe9\x1b.sna"});
  EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')), "file: caf\\xE9\\x1B.sna");
}

}  // namespace
}  // namespace tharn
