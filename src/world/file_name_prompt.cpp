/*
 * Reads keys one by one into TypedName until Enter or a full stop, neither of which is stored.
 */
#include "world/file_name_prompt.h"

namespace tharn {

namespace {
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kFullStop = '.';
}  // namespace

void FileNamePrompt::PromptFileName(std::string_view extension) {
  TypedName.clear();
  for (;;) {
    std::uint8_t code = platform_.keyboard.ReadKey();
    // Backspace, code 8, also becomes a 'Q'.
    if (code < 32 && code != kEnter) code = 'Q';
    if (code == kEnter) return;
    if (code == kFullStop) {
      if (!extension.empty() && extension.front() == kFullStop) extension.remove_prefix(1);
      // The full stop is already read, so for ".sna" the text passed is "sna" and Enter.
      if (!extension.empty()) platform_.keyboard.DropIfNext(std::string(extension) + static_cast<char>(kEnter));
      return;
    }
    if (TypedName.size() < kMaxLength) TypedName.push_back(static_cast<char>(code));
    // No erasing: the echo repeats the previous one and extends it.
    platform_.graph.OutTextXY(5, globals_.MaxY - 20, TypedName);
  }
}

}  // namespace tharn
