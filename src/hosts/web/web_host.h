// The page in a browser: page 0 on a 640 x 480 canvas, keys from the page's
// key events. The page script (site/page.js) owns the canvas, the listeners
// and a queue of events already translated; this host reaches it through a
// handful of calls. Every wait is an Asyncify suspension that the next event
// or a timer ends, so the page does nothing at all while the program waits.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"

namespace tharn {

class WebHost : public Host {
 public:
  WebHost();

  bool OpenDisplay(std::string& reason) override;
  void CloseDisplay() override;
  void Show(const Page& visible, std::span<const ScreenRect> changed) override;
  bool WaitEvent(HostEvent& event, int timeoutMs) override;
  void Sleep(int ms, std::vector<HostEvent>& arrived) override;
  void SetTitle(const std::string& title) override;
  // In the page's bar, which a phone shows where it shows no title.
  void SetNote(const std::string& note) override;
  // A dialog of the page; the program waits for its answer.
  ConfirmAnswer Confirm(const Confirmation& question) override;

  // Whether leaving the page now would lose edits; the page asks first then.
  void SetUnsaved(bool unsaved) override;
  // While the program reads a file name, a text field of the page has the
  // focus, so that a phone shows its keyboard.
  void ExpectText(bool text) override;
  // The field shows the name as the program holds it, after every key.
  void ShowTypedText(const std::string& codes) override;
  // The page keeps the cursor's cell in view while it shows the screen zoomed.
  void ShowFocus(const ScreenRect& area) override;
  // In a folder opened on the disk the page looks at the file's time once a
  // second while it is visible; the stored folder has no other writer.
  void WatchFile(const std::string& path) override;

 private:
  // The canvas's pixels as the page puts them: red, green, blue, alpha.
  std::vector<std::uint32_t> rgba_;
  std::string title_;
  std::string note_;
  bool unsaved_ = false;
  bool open_ = false;
};

// Events cross to the page script as one number: kind × 256 + code for a
// key, and a number of its own for each pointer event.
int EncodeEvent(const HostEvent& event);
HostEvent DecodeEvent(int number);

}  // namespace tharn
