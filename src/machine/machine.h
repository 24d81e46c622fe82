// The emulated DOS machine as one bundle, owned by the program object: the
// graphics device, the keyboard and timing, the run-time services, and the
// file service the world files go through.
#pragma once

#include <cstddef>
#include "platform/text_sink.h"

#include "machine/graphics/graph_device.h"
#include "machine/keys/keyboard.h"
#include "machine/keys/keyboard_listener.h"
#include "machine/run_time.h"
#include "platform/files/file_service.h"
#include "platform/host.h"

namespace tharn {

struct Machine {
  // The keyboard reports its waits and the host's requests to `listener`.
  Machine(Host& host, FileService& fileService, TextSink& out, TextSink& err, KeyboardListener& listener,
          std::size_t heapBytes = RunTime::kDefaultHeapBytes)
      : graph(host, out, err),
        keyboard(host, graph, out, listener),
        runTime(out, heapBytes),
        files(fileService) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  GraphDevice graph;
  Keyboard keyboard;
  RunTime runTime;
  FileService& files;
};

}  // namespace tharn
