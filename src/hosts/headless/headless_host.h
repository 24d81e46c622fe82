// The test bed: a host with no window. Pixels stay in the graphics device,
// and the shown picture is kept up to date from the changed rectangles alone,
// as a window is, so every test that looks at it checks them too. Keys come
// from a script, time is counted instead of slept. When the script
// has run out, the next wait for a key closes the "window", which ends the
// program as closing the real window does.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace tharn {

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(bool displayAvailable = true) : displayAvailable_(displayAvailable) {}

  // Script building: characters as typed, keys without a character by scan code.
  HeadlessHost& Type(std::string_view characters);
  HeadlessHost& Press(std::uint8_t scanCode);
  HeadlessHost& Push(HostEvent event);
  // A moment with no key: a wait with a time limit runs out here, one
  // without goes on to the next event.
  HeadlessHost& Pause();

  bool OpenDisplay(std::string& reason) override;
  void CloseDisplay() override { displayOpen_ = false; }
  void Show(const Page& visible, std::span<const ScreenRect> changed) override;
  bool WaitEvent(HostEvent& event, int timeoutMs) override;
  void Sleep(int ms, std::vector<HostEvent>& arrived) override;
  void SetTitle(const std::string& title) override { title_ = title; }
  void SetUnsaved(bool unsaved) override { unsaved_ = unsaved; }
  // Answers with the next of `confirmAnswers`; when they have run out, or
  // without a display, it cannot ask.
  ConfirmAnswer Confirm(const Confirmation& question) override;
  void ShowTypedText(const std::string& codes) override { typedTexts.push_back(codes); }
  void ShowFocus(const ScreenRect& area) override { focus = area; }
  // Watches nothing itself: a test that changes the file pushes the
  // FileChanged event that a watch would send.
  void WatchFile(const std::string& path) override { watched_ = path; }

  // The answers to Confirm, in order, and the texts it was asked.
  std::deque<ConfirmAnswer> confirmAnswers;
  std::vector<std::string> confirmed;
  // The texts the program held after each key typed while it read text.
  std::vector<std::string> typedTexts;
  // The focus as last told.
  ScreenRect focus;

  // Called with the shown page each time the program is about to wait for a
  // key, before the next scripted event is handed over. A test may look at
  // the screen here, or push more keys.
  std::function<void(const Page& shown)> onWait;

  bool ScriptExhausted() const { return exhausted_; }
  std::size_t KeysLeft() const { return script_.size(); }
  std::uint64_t SleptMs() const { return sleptMs_; }
  int ShowCount() const { return showCount_; }
  const Page& Shown() const { return shown_; }
  // The rectangles the last Show was given.
  const std::vector<ScreenRect>& LastChanged() const { return lastChanged_; }
  bool DisplayOpen() const { return displayOpen_; }
  const std::string& Title() const { return title_; }
  // The file WatchFile named last.
  const std::string& Watched() const { return watched_; }
  bool Unsaved() const { return unsaved_; }

 private:
  bool displayAvailable_;
  bool displayOpen_ = false;
  bool exhausted_ = false;
  std::deque<std::optional<HostEvent>> script_;  // none: a pause
  Page shown_ = {};
  std::vector<ScreenRect> lastChanged_;
  int showCount_ = 0;
  std::uint64_t sleptMs_ = 0;
  std::string title_;
  std::string watched_;
  bool unsaved_ = false;
};

}  // namespace tharn
