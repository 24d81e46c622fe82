// Where the program keeps files of its own for the user, away from the game
// files: the recovery copies of unsaved edits, and the user's copy of the
// demo world. They are read from the environment once, in main, and handed
// on, so tests keep theirs in a folder of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tharn {

// The value of an environment variable, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment, in UTF-8 (on Windows from its UTF-16 block,
// as the ANSI code page cannot hold every user's folder name).
std::optional<std::string> ProcessEnvironment(const char* name);

// $XDG_STATE_HOME/tharnwold-edit, or ~/.local/state/tharnwold-edit when that
// is not set (or not a full path); on Windows %LOCALAPPDATA%\tharnwold-edit.
// Empty when the environment names no such place.
std::string StateFolder(const EnvironmentLookup& environment);

// Why StateFolder gives nothing: no variable names a place, or the only one
// set is a HOME that is no full path, which the base directory rules ignore.
enum class NoStateFolder : std::uint8_t { Unset, RelativeHome };
NoStateFolder WhyNoStateFolder(const EnvironmentLookup& environment);

// The path of the file `name` in `folder`, with the system's separator.
std::string InFolder(const std::string& folder, const std::string& name);

// $XDG_CONFIG_HOME/tharnwold-edit, or ~/.config/tharnwold-edit when that is
// not set (or not a full path); on Windows %APPDATA%\tharnwold-edit. Empty
// when the environment names no such place.
std::string ConfigFolder(const EnvironmentLookup& environment);

// $XDG_DATA_HOME, or ~/.local/share when that is not set (or not a full
// path); on Windows %LOCALAPPDATA%. Empty when the environment names none.
std::string UserDataFolder(const EnvironmentLookup& environment);

// $XDG_CACHE_HOME/tharnwold-edit, or ~/.cache/tharnwold-edit when that is
// not set (or not a full path); on Windows %LOCALAPPDATA%\tharnwold-edit\cache.
// Empty when the environment names no such place.
std::string CacheFolder(const EnvironmentLookup& environment);

// `seconds` since 1970 (UTC) as the local date and time: "2026-12-25 14:05".
std::string LocalTimeText(std::int64_t seconds);

}  // namespace tharn
