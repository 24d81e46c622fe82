// The platform services as one bundle, owned by the program object: the
// graphics device, the keyboard and timing, the run-time services, and the
// file service the world files go through, and the pictures of the screen
// that PrintScreen saves.
#pragma once

#include <cstddef>
#include <iosfwd>

#include "platform/file_service.h"
#include "platform/graph_device.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/run_time.h"
#include "platform/screenshots.h"

namespace tharn {

struct Platform {
  Platform(Host& host, FileService& fileService, std::ostream& out, std::ostream& err,
           std::size_t heapBytes = RunTime::kDefaultHeapBytes)
      : graph(host, out, err),
        keyboard(host, graph, out),
        runTime(out, heapBytes),
        files(fileService),
        screenshots(graph, fileService, out, err) {
    keyboard.screenshot = [this] { screenshots.Save(); };
  }
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  GraphDevice graph;
  Keyboard keyboard;
  RunTime runTime;
  FileService& files;
  Screenshots screenshots;
};

}  // namespace tharn
