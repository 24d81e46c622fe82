/*
 * Builds the title afresh from the arguments at each call, keeping no state.
 */
#include "shell/window_title.h"

#include "shell/recovery_words.h"

namespace tharn {

namespace {
constexpr const char* kProgramTitle = "MAP EDITOR FOR THARNWOLD";
}  // namespace

std::string WindowTitle(const WorldTitle& title, bool unkept) {
  if (title.FileName().empty()) return kProgramTitle;
  // Both marks hang on this: with no unsaved edits, `unkept` adds nothing.
  const bool unsaved = title.Unsaved();
  return std::string(kProgramTitle) + " - " + (unsaved ? "*" : "") + title.FileName() +
         (unsaved && unkept ? kUnkeptTitleNote : "");
}

}  // namespace tharn
