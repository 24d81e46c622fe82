// A template of an output kind: the first byte picks the kind (.sna, .com,
// .z80, .szx), the rest is the template, and the demo world is converted into
// it as `tharnwold convert l1.sna out.KIND --template t.KIND` does.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/memory_file_service.h"
#include "world/formats/demo_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> world = tharn::MakeDemoSnapshot();
  static const char* const kKinds[] = {".sna", ".com", ".z80", ".szx"};
  if (size == 0) return 0;
  const std::string kind = kKinds[data[0] % 4];
  tharn::testing::MemoryFileService files;
  files.Write("l1.sna", world);
  files.Write("t" + kind, std::vector<std::uint8_t>(data + 1, data + size));
  std::ostringstream out, err;
  tharn::RunCommandLine({"convert", "l1.sna", "out" + kind, "--template", "t" + kind}, files, out, err);
  return 0;
}
