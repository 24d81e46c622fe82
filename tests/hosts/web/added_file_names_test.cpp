/*
 * Checks which names an added file may have: RefusalOfAddedName gives the reason for a refusal, or
 * nothing when the name is taken, and one table pairs names with the answers expected.
 */
#include "hosts/web/added_file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tharn {
namespace {

struct NameCase {
  std::string name;
  std::string_view refusal;  // empty: taken
};

TEST(AddedFileNames, PlainNamesAreTakenAndTheRestRefusedWithTheReason) {
  // The limit counts bytes: 255 pass, 256 do not. Names with a NUL are built with their length,
  // since a plain literal would end at it and leave just "nul". The byte 0x85 is refused as a C1
  // control after 0xC2, but as bad UTF-8 when it stands alone.
  const NameCase cases[] = {
      {"l1.sna", ""},
      {"THARNWLD.COM", ""},
      {"my world (2).sna", ""},
      {".hidden", ""},
      {"caf\xc3\xa9.sna", ""},
      {"no\xc2\xa0" "break.sna", ""},  // U+00A0, just past the C1 controls
      {std::string(255, 'a'), ""},
      {std::string(256, 'a'), "name longer than 255 bytes"},
      {"", "not a file name"},
      {".", "not a file name"},
      {"..", "not a file name"},
      {"a..b", "name holds \"..\""},
      {"folder/l1.sna", "name holds a folder separator"},
      {"/etc/passwd", "name holds a folder separator"},
      {"folder\\l1.sna", "name holds a folder separator"},
      {"tab\there", "name holds a control character"},
      {"line\nend", "name holds a control character"},
      {"del\x7f", "name holds a control character"},
      {std::string("nul\0x.sna", 9), "name holds a NUL character"},
      {std::string("\0", 1), "name holds a NUL character"},
      {"c1\xc2\x80.sna", "name holds a C1 control character (U+0080 to U+009F)"},
      {"next\xc2\x85line.sna", "name holds a C1 control character (U+0080 to U+009F)"},
      {"c1\xc2\x9f", "name holds a C1 control character (U+0080 to U+009F)"},
      {"latin1\x85.sna", "name is not UTF-8"},
      {"\xff", "name is not UTF-8"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(RefusalOfAddedName(c.name), c.refusal) << '"' << c.name << '"';
}

}  // namespace
}  // namespace tharn
