// A whole program on the headless host: a fresh program object, a key script,
// captured standard output and error, and the pixels it leaves behind.
#pragma once

#include <memory>
#include "platform/text_sink.h"
#include <string>
#include <utility>

#include "hosts/headless/headless_host.h"
#include "platform/files/native_file_service.h"
#include "shell/program.h"

namespace tharn::testing {

struct HeadlessProgram {
  explicit HeadlessProgram(bool displayAvailable = true) : HeadlessProgram(defaultFiles, displayAvailable) {}
  HeadlessProgram(FileService& files, bool displayAvailable = true)
      : host(displayAvailable), fileService(files), program(std::make_unique<Program>(host, files, out, err)) {}

  // A fresh program in place of this one, on the same host and files, with
  // `options`.
  void Remake(ProgramOptions options) {
    program.reset();
    program = std::make_unique<Program>(host, fileService, out, err, std::move(options));
  }

  int Run() { return program->Run(); }
  // Colour number of a pixel of page 0 as the program left it.
  std::uint8_t Pixel(int x, int y) const { return program->machine().graph.PagePixels(0)[y * kScreenWidth + x]; }
  const Page& Screen() const { return program->machine().graph.PagePixels(0); }

  NativeFileService defaultFiles;
  HeadlessHost host;
  StringTextSink out;
  StringTextSink err;
  FileService& fileService;  // the program's
  std::unique_ptr<Program> program;
};

}  // namespace tharn::testing
