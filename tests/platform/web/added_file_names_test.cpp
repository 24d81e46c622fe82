/*
 * Holds RefusalOfAddedName to a table of file names: an empty answer means the name is taken, any
 * other answer that it is refused.
 */
#include "platform/web/added_file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tharn {
namespace {

struct NameCase {
  // A std::string, not a char pointer, so that a name can hold a NUL: the five-character case
  // would otherwise end after "nul".
  std::string name;
  bool taken;
};

TEST(AddedFileNames, PlainNamesAreTakenAndTheRestRefused) {
  const NameCase cases[] = {
      {"l1.sna", true},
      {"THARNWLD.COM", true},
      {"my world (2).sna", true},
      {".hidden", true},
      {"caf\xc3\xa9.sna", true},
      {std::string(255, 'a'), true},
      {std::string(256, 'a'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"a..b", false},
      {"folder/l1.sna", false},
      {"/etc/passwd", false},
      {"folder\\l1.sna", false},
      {"tab\there", false},
      {"line\nend", false},
      {std::string("nul\0x", 5), false},
      {"del\x7f", false},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(RefusalOfAddedName(c.name).empty(), c.taken) << '"' << c.name << '"';
}

}  // namespace
}  // namespace tharn
