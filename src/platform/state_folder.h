// Where the program keeps files of its own for the user, away from the game
// files: the recovery copies of unsaved edits. It is read from the
// environment once, in main, and handed on, so tests keep theirs in a
// folder of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tharn {

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// $XDG_STATE_HOME/tharnwold-edit, or ~/.local/state/tharnwold-edit when that
// is not set (or not a full path); on Windows %LOCALAPPDATA%\tharnwold-edit.
// Empty when the environment names no such place.
std::string StateFolder(const EnvironmentLookup& environment);

// `seconds` since 1970 (UTC) as the local date and time: "2026-12-25 14:05".
std::string LocalTimeText(std::int64_t seconds);

}  // namespace tharn
