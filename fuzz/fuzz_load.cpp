// A world file of one kind (THARN_FUZZ_EXTENSION: ".sna", ".com", ".z80" or
// ".szx"), read as the command line reads it: `tharnwold info FILE --json`,
// then checked as `tharnwold check FILE --json` checks it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/memory_file_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = std::string("in") + THARN_FUZZ_EXTENSION;
  tharn::testing::MemoryFileService files;
  files.Write(name, std::vector<std::uint8_t>(data, data + size));
  std::ostringstream out, err;
  tharn::RunCommandLine({"info", name, "--json"}, files, out, err);
  tharn::RunCommandLine({"check", name, "--json"}, files, out, err);
  return 0;
}
