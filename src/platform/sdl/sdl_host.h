// Placeholder for the SDL window back end.
#pragma once

#include "platform/host.h"

namespace tharn {

class SdlHost : public Host {
 public:
  bool OpenDisplay(std::string& reason) override;
  void CloseDisplay() override {}
  void Show(const Page&) override {}
  bool WaitEvent(HostEvent& event, int timeoutMs) override;
  void Sleep(int, std::vector<HostEvent>&) override {}
};

}  // namespace tharn
