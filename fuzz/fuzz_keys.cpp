// Keys through the whole headless program, from a loaded world: the menu's L
// loads the demo snapshot, E opens the editor, and then every byte is a key
// (a 0 and the byte after it: a key without a character, by scan code). The
// menu's file commands read and write the in-memory folder; the script's end
// closes the window, which ends the program.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "shell/program.h"
#include "support/memory_file_service.h"
#include "world/formats/demo_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> snapshot = tharn::MakeDemoSnapshot();
  static const std::vector<std::uint8_t> executable = tharn::MakeDemoGameExecutable();
  tharn::testing::MemoryFileService files;
  files.Write("l1.sna", snapshot);
  files.Write("tharnwld.com", executable);
  auto host = std::make_unique<tharn::HeadlessHost>();
  host->Type("l\re");
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      host->Press(data[++i]);
    } else {
      host->Type(std::string(1, static_cast<char>(data[i])));
    }
  }
  tharn::StringTextSink out, err;
  auto program = std::make_unique<tharn::Program>(*host, files, out, err);
  program->Run();
  return 0;
}
