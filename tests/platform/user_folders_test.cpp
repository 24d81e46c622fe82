/*
 * Checks where the state, user data and cache folders lie for a given environment. The functions
 * take the environment as a lookup, so each case supplies its own variables and the real ones play
 * no part.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace tharn {
namespace {

// An environment of the given variables and no others.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  // The map is captured by copy, so the lookup stays valid after Environment has returned.
  return [variables](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    // An unset variable gives nullopt and one set to nothing gives an empty string, so the cases
    // can tell the two apart; the same folders are expected for both.
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(UserFolders, FollowTheEnvironment) {
#ifndef _WIN32
  // State and cache end in a folder of the program's own, while the data folder is the bare base.
  // With no variables at all, the results are empty rather than paths from the root.
  const struct {
    std::map<std::string, std::string> environment;
    const char* state;
    const char* data;
    const char* cache;
  } cases[] = {
      {{{"XDG_STATE_HOME", "/x/state"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/me"}},
       "/x/state/tharnwold-edit", "/x/data", "/x/cache/tharnwold-edit"},
      {{{"HOME", "/home/me"}}, "/home/me/.local/state/tharnwold-edit", "/home/me/.local/share", "/home/me/.cache/tharnwold-edit"},
      {{{"XDG_STATE_HOME", ""}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"HOME", "/home/me"}},
       "/home/me/.local/state/tharnwold-edit", "/home/me/.local/share", "/home/me/.cache/tharnwold-edit"},
      // A relative base folder is ignored, as the base directory rules say.
      {{{"XDG_STATE_HOME", "relative"}, {"XDG_DATA_HOME", "relative"}, {"XDG_CACHE_HOME", "relative"}, {"HOME", "/home/me"}},
       "/home/me/.local/state/tharnwold-edit", "/home/me/.local/share", "/home/me/.cache/tharnwold-edit"},
      {{}, "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StateFolder(Environment(c.environment)), c.state);
    EXPECT_EQ(UserDataFolder(Environment(c.environment)), c.data);
    EXPECT_EQ(CacheFolder(Environment(c.environment)), c.cache);
  }
#else
  // LOCALAPPDATA is the base of all three here, so the cache lies in a subfolder of the state
  // folder to keep them apart.
  const EnvironmentLookup windows = Environment({{"LOCALAPPDATA", "C:\\Users\\me\\AppData\\Local"}});
  EXPECT_EQ(StateFolder(windows), "C:\\Users\\me\\AppData\\Local\\tharnwold-edit");
  EXPECT_EQ(UserDataFolder(windows), "C:\\Users\\me\\AppData\\Local");
  EXPECT_EQ(CacheFolder(windows), "C:\\Users\\me\\AppData\\Local\\tharnwold-edit\\cache");
  EXPECT_EQ(StateFolder(Environment({})), "");
#endif
}

}  // namespace
}  // namespace tharn
