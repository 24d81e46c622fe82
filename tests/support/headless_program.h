// A whole program on the headless host: a fresh program object, a key script,
// captured standard output and error, and the pixels it leaves behind.
#pragma once

#include <memory>
#include "platform/text_sink.h"
#include <string>

#include "platform/files/native_file_service.h"
#include "platform/headless_host.h"
#include "shell/program.h"

namespace tharn::testing {

struct HeadlessProgram {
  explicit HeadlessProgram(bool displayAvailable = true)
      : host(displayAvailable), program(std::make_unique<Program>(host, defaultFiles, out, err)) {}
  HeadlessProgram(FileService& files, bool displayAvailable = true)
      : host(displayAvailable), program(std::make_unique<Program>(host, files, out, err)) {}

  int Run() { return program->Run(); }
  // Colour number of a pixel of page 0 as the program left it.
  std::uint8_t Pixel(int x, int y) const { return program->machine.graph.PagePixels(0)[y * kScreenWidth + x]; }
  const Page& Screen() const { return program->machine.graph.PagePixels(0); }

  NativeFileService defaultFiles;
  HeadlessHost host;
  StringTextSink out;
  StringTextSink err;
  std::unique_ptr<Program> program;
};

}  // namespace tharn::testing
