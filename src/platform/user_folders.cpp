/*
 * Finds the user's folders for state, settings, data and cache from environment variables, and
 * formats times for display. The folder functions go through BaseFolder, which applies the XDG or
 * Windows rules and gives an empty string when no place is named; all but UserDataFolder then add
 * the program's own folder name. They only build paths: creating the folders is left to the
 * caller.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tharn {

namespace {

constexpr const char* kProgramFolder = "tharnwold-edit";

bool Set(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
#ifdef _WIN32
  // Widens char by char, which is right only for ASCII names.
  const std::wstring wideName(name, name + std::char_traits<char>::length(name));
  const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring wide(n, L'\0');
  const DWORD got = ::GetEnvironmentVariableW(wideName.c_str(), wide.data(), n);
  // A variable that is set but empty gives 0 here and so comes back as nothing, where getenv gives
  // an empty string; Set treats the two alike.
  if (got == 0 || got >= n) return std::nullopt;
  wide.resize(got);
  // The length is passed without a NUL, so the count has none either and is the exact size of the
  // UTF-8 text.
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                          nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr,
                        nullptr);
  return utf8;
#else
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
#endif
}

namespace {

// The XDG base folder `variable` names, or `underHome` in the home folder; a
// relative value is to be ignored, as the base directory rules say. On
// Windows it is the folder `windowsVariable` names.
std::string BaseFolder(const EnvironmentLookup& environment, const char* variable, const char* underHome,
                       const char* windowsVariable = "LOCALAPPDATA") {
#ifdef _WIN32
  (void)variable;
  (void)underHome;
  const std::optional<std::string> folder = environment(windowsVariable);
  return Set(folder) ? *folder : std::string();
#else
  (void)windowsVariable;
  const std::optional<std::string> base = environment(variable);
  if (Set(base) && (*base)[0] == '/') return *base;
  const std::optional<std::string> home = environment("HOME");
  // HOME too must be a full path: "/home/u" gives "/home/u/.local/state", "u" gives nothing.
  return Set(home) && (*home)[0] == '/' ? *home + "/" + underHome : std::string();
#endif
}

}  // namespace

std::string StateFolder(const EnvironmentLookup& environment) {
  const std::string base = BaseFolder(environment, "XDG_STATE_HOME", ".local/state");
  // Joining a name to an empty base would give "/tharnwold-edit", a folder at the root, so empty
  // is passed on as it is.
  return base.empty() ? base : InFolder(base, kProgramFolder);
}

std::string ConfigFolder(const EnvironmentLookup& environment) {
  // Settings go to APPDATA, the roaming folder, not to the default LOCALAPPDATA.
  const std::string base = BaseFolder(environment, "XDG_CONFIG_HOME", ".config", "APPDATA");
  return base.empty() ? base : InFolder(base, kProgramFolder);
}

// Meaningful only after StateFolder has returned empty: it looks at HOME alone and does not check
// whether XDG_STATE_HOME already names a place.
NoStateFolder WhyNoStateFolder(const EnvironmentLookup& environment) {
#ifdef _WIN32
  (void)environment;
  return NoStateFolder::Unset;
#else
  const std::optional<std::string> home = environment("HOME");
  return Set(home) && (*home)[0] != '/' ? NoStateFolder::RelativeHome : NoStateFolder::Unset;
#endif
}

std::string InFolder(const std::string& folder, const std::string& name) {
#ifdef _WIN32
  return folder + "\\" + name;
#else
  return folder + "/" + name;
#endif
}

std::string UserDataFolder(const EnvironmentLookup& environment) {
  // The shared base folder itself, without the program's name.
  return BaseFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::string CacheFolder(const EnvironmentLookup& environment) {
  const std::string base = BaseFolder(environment, "XDG_CACHE_HOME", ".cache");
  if (base.empty()) return base;
#ifdef _WIN32
  // State and cache share LOCALAPPDATA on Windows, so the cache needs a subfolder to stay apart
  // from the state files.
  return InFolder(InFolder(base, kProgramFolder), "cache");
#else
  return InFolder(base, kProgramFolder);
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
  // Returns the length without the NUL, 16 for a four-digit year.
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return std::string(text, n);
}

}  // namespace tharn
