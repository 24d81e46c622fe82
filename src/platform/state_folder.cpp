#include "platform/state_folder.h"

#include <ctime>

namespace tharn {

namespace {

constexpr const char* kProgramFolder = "tharnwold-edit";

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

std::string StateFolder(const EnvironmentLookup& environment) {
#ifdef _WIN32
  const char* localAppData = environment("LOCALAPPDATA");
  return Set(localAppData) ? std::string(localAppData) + "\\" + kProgramFolder : std::string();
#else
  // A relative XDG_STATE_HOME is to be ignored, as the base directory rules say.
  const char* stateHome = environment("XDG_STATE_HOME");
  if (Set(stateHome) && stateHome[0] == '/') return std::string(stateHome) + "/" + kProgramFolder;
  const char* home = environment("HOME");
  return Set(home) ? std::string(home) + "/.local/state/" + kProgramFolder : std::string();
#endif
}

std::string LocalTimeText(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &time) != 0) return "?";
#else
  if (localtime_r(&time, &local) == nullptr) return "?";
#endif
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return std::string(text, n);
}

}  // namespace tharn
