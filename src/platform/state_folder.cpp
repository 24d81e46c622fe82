/*
 * Works out the folder for the program's own files from environment variables, and formats times
 * for display. StateFolder asks the lookup it is given instead of the process, so a caller can
 * supply other values; ProcessEnvironment is the reader for the real environment. No folder is
 * created here.
 */
#include "platform/state_folder.h"

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tharn {

namespace {

constexpr const char* kProgramFolder = "tharnwold-edit";

// An empty value counts as not set.
bool Set(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
#ifdef _WIN32
  const std::wstring wideName(name, name + std::char_traits<char>::length(name));
  const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  // With no buffer the call returns the length including the final NUL, so 0 means there is no
  // such variable.
  if (n == 0) return std::nullopt;
  std::wstring wide(n, L'\0');
  const DWORD got = ::GetEnvironmentVariableW(wideName.c_str(), wide.data(), n);
  // A count of n or more means the value grew between the two calls and did not fit.
  if (got == 0 || got >= n) return std::nullopt;
  wide.resize(got);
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

std::string StateFolder(const EnvironmentLookup& environment) {
#ifdef _WIN32
  const std::optional<std::string> localAppData = environment("LOCALAPPDATA");
  return Set(localAppData) ? *localAppData + "\\" + kProgramFolder : std::string();
#else
  // A relative XDG_STATE_HOME is to be ignored, as the base directory rules say.
  const std::optional<std::string> stateHome = environment("XDG_STATE_HOME");
  // "/s" gives "/s/tharnwold-edit", while "s" is passed over for HOME. Set must come first, as an
  // empty optional may not be dereferenced.
  if (Set(stateHome) && (*stateHome)[0] == '/') return *stateHome + "/" + kProgramFolder;
  const std::optional<std::string> home = environment("HOME");
  return Set(home) ? *home + "/.local/state/" + kProgramFolder : std::string();
#endif
}

std::string LocalTimeText(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &time) != 0) return "?";
#else
  // Fails when the year does not fit in std::tm.
  if (localtime_r(&time, &local) == nullptr) return "?";
#endif
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return std::string(text, n);
}

}  // namespace tharn
