#include "shell/file_name_prompt.h"

namespace tharn {

namespace {
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kFullStop = '.';
}  // namespace

std::string FileNamePrompt::PromptFileName(std::string_view extension) {
  // A phone brings up its keyboard while the name is typed.
  struct TextEntry {
    Keyboard& keyboard;
    explicit TextEntry(Keyboard& k) : keyboard(k) { keyboard.ExpectText(true); }
    ~TextEntry() { keyboard.ExpectText(false); }
  } entry(machine_.keyboard);
  std::string typed;
  for (;;) {
    std::uint8_t code = machine_.keyboard.ReadKey();
    if (code < 32 && code != kEnter) code = 'Q';
    if (code == kEnter) return typed;
    if (code == kFullStop) {
      if (!extension.empty() && extension.front() == kFullStop) extension.remove_prefix(1);
      if (!extension.empty()) machine_.keyboard.DropIfNext(std::string(extension) + static_cast<char>(kEnter));
      return typed;
    }
    if (typed.size() < kMaxLength) typed.push_back(static_cast<char>(code));
    machine_.keyboard.ShowTypedText(typed);
    // No erasing: the echo repeats the previous one and extends it.
    machine_.graph.OutTextXY(5, screen_.MaxY - 20, typed);
  }
}

}  // namespace tharn
