// The command line run as a function in a folder of its own, a temporary one
// or one in memory: its arguments, what it writes on each stream and its exit
// code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/files/native_file_service.h"
#include "support/memory_file_service.h"
#include "support/temp_folder.h"
#include "world/formats/demo_world.h"
#include "world/formats/world_exchange.h"
#include "world/formats/world_file_kinds.h"

namespace tharn::testing {

struct CliResult {
  int code;
  std::string out;
  std::string err;

  std::size_t ErrLines() const { return static_cast<std::size_t>(std::count(err.begin(), err.end(), '\n')); }
};

inline CliResult RunCli(FileService& files, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunCommandLine(args, files, out, err);
  return {code, out.str(), err.str()};
}

template <typename Folder>
void PutDemoWorldInto(Folder& folder) {
  folder.Write("l1.sna", MakeDemoSnapshot());
  folder.Write("tharnwld.com", MakeDemoGameExecutable());
}

class CliFolder {
 public:
  CliFolder() : files(folder.Path()) {}

  CliFolder& PutDemoWorld() {
    PutDemoWorldInto(folder);
    return *this;
  }
  CliResult Run(const std::vector<std::string>& args) { return RunCli(files, args); }

  TempFolder folder;
  NativeFileService files;
};

// The same on files in memory, for the tests that need no real folder: the
// folder is the file service itself.
class CliInMemory {
 public:
  CliInMemory& PutDemoWorld() {
    PutDemoWorldInto(folder);
    return *this;
  }
  CliResult Run(const std::vector<std::string>& args) { return RunCli(folder, args); }

  MemoryFileService folder;
};

// A file of `kind` made from the demo file of that kind, with its two blocks
// (all 62 rows of block 2) taken from `world`.
inline Bytes FileWithWorld(const WorldFileKind& kind, WorldImage world) {
  Bytes file = &kind == &kGameExecutableFile ? MakeDemoGameExecutable() : MakeDemoSnapshot();
  const WorldFileKind allRows = [&] {
    WorldFileKind k = kind;
    k.areaBytesWritten = kAreaBytes;
    return k;
  }();
  PutWorld(allRows, world, std::nullopt, file);
  return file;
}

// The world of the demo snapshot, as a load leaves it.
inline WorldImage DemoWorld() {
  WorldImage world;
  world.InitWorldImage();
  TakeWorld(kSnapshotFile, MakeDemoSnapshot(), world);
  return world;
}

}  // namespace tharn::testing
