// The argument parsers: the words are the input split at its zero bytes,
// given to the command line (`tharnwold ...`), or, when the input begins with
// a zero byte, to the editor's own (`tharnwold-edit ...`). The in-memory
// folder holds the demo world, so commands run to their end.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "shell/editor_options.h"
#include "support/memory_file_service.h"
#include "world/formats/demo_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> snapshot = tharn::MakeDemoSnapshot();
  static const std::vector<std::uint8_t> executable = tharn::MakeDemoGameExecutable();
  const bool editor = size > 0 && data[0] == 0;
  std::vector<std::string> args(1);
  for (std::size_t i = editor ? 1 : 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  if (size == 0) args.clear();
  // play starts a real emulator and waits for it to end, which is no work for
  // a fuzzer; its arguments are read by the same parser as every command's.
  if (!editor && !args.empty() && args[0] == "play") return 0;
  tharn::testing::MemoryFileService files;
  files.Write("l1.sna", snapshot);
  files.Write("tharnwld.com", executable);
  std::ostringstream out, err;
  if (editor) {
    tharn::AnswerEditorOptions(tharn::ParseEditorOptions(args, files), out, err);
  } else {
    tharn::RunCommandLine(args, files, out, err);
  }
  return 0;
}
