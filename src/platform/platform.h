// The platform services as one bundle, owned by the program object: the
// graphics device, the keyboard and timing, the run-time services, and the
// file service the world files go through.
#pragma once

#include <cstddef>
#include <iosfwd>

#include "platform/files/file_service.h"
#include "platform/graphics/graph_device.h"
#include "platform/host.h"
#include "platform/keys/keyboard.h"
#include "platform/run_time.h"

namespace tharn {

struct Platform {
  Platform(Host& host, FileService& fileService, std::ostream& out, std::ostream& err,
           std::size_t heapBytes = RunTime::kDefaultHeapBytes)
      : graph(host, out, err),
        keyboard(host, graph, out),
        runTime(out, heapBytes),
        files(fileService) {}
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  GraphDevice graph;
  Keyboard keyboard;
  RunTime runTime;
  FileService& files;
};

}  // namespace tharn
